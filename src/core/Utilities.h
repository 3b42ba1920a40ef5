#pragma once

#include "engine/io/Files.h"
#include "engine/system/Calendar.h"

namespace virelle {

/// The resource folder of the loose images.
inline constexpr char imageDir[] = "gfx/images/hd/";

/// The key-safe form of a song id: each of . # $ [ ] becomes "_".
std::string removeInvalidSymbol(std::string_view text);
std::string replaceWhiteSpace(std::string_view text);
/// The name, ending in ".mid".
std::string checkFileExtension(std::string_view name);
/// The address of a profile photo's 96-pixel version.
std::optional<std::string> replacePhotoURL(std::string_view url);
/// With the first character in upper case and the rest in lower case.
std::string getStandardText(std::string_view text);

/// The pieces between the matches of a regular expression, less an empty one at either end.
std::vector<std::string> split(const std::string& text, const std::string& separator);

/// Escapes all but letters and digits, after turning line feeds into CR LF.
std::string url_encode(std::string_view text);
/// Undoes any number of rounds of escaping; "+" is a space.
std::string url_decode(std::string_view text);
/// A display name out of an escaped "id|name|..." or a plain name, cut to `maxChars`.
std::string decode_name(std::string_view text, std::size_t maxChars = 16);
/// Digits grouped by threes: "1.234.567".
std::string decode_number(std::string_view digits);

/// The names of the plain files in a folder in which a regular expression is found.
std::vector<std::string> getListFile(const Path& folder, const std::string& pattern = {});

/// The local day of the year, from 1.
int getDayOfYear(const Calendar& calendar);
EpochMilliseconds getUtcTimeInMilis(const Calendar& calendar);
/// Until the next midnight UTC: from 1 to 86,400.
int getTimeRemainOfDayInSec(const Calendar& calendar);

} // namespace virelle
