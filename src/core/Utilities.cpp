/*
 * Small helpers for names, URLs, numbers, file lists and dates. They keep no state: the text
 * functions return new strings, and the time functions read the Calendar they are given.
 */
#include "core/Utilities.h"

#include "engine/io/Text.h"
#include "engine/net/Url.h"

#include <algorithm>
#include <regex>

namespace virelle {

namespace {

std::string withUnderscoresFor(std::string_view text, std::string_view characters) {
    std::string result(text);
    std::ranges::replace_if(
        result, [&](char byte) { return characters.find(byte) != std::string_view::npos; }, '_');
    return result;
}

} // namespace

std::string removeInvalidSymbol(std::string_view text) {
    return withUnderscoresFor(text, ".#$[]");
}

std::string replaceWhiteSpace(std::string_view text) {
    return withUnderscoresFor(text, " ");
}

std::string checkFileExtension(std::string_view name) {
    return std::string(name) + (name.ends_with(".mid") ? "" : ".mid");
}

std::optional<std::string> replacePhotoURL(std::string_view url) {
    if (url.find("/s96") != std::string_view::npos)
        return std::string(url);
    const std::size_t lastSlash = url.rfind('/');
    if (lastSlash == std::string_view::npos)
        return std::nullopt;
    // ".../a/photo.jpg" becomes ".../a/s96/photo.jpg".
    return std::string(url).insert(lastSlash + 1, "s96/");
}

std::string getStandardText(std::string_view text) {
    const std::string first = firstCharacters(text, 1);
    // The size is in bytes, so a first character of several bytes is skipped whole.
    return toUpperCase(first) + toLowerCase(text.substr(first.size()));
}

// The separator is a regular expression, so a literal "|" or "." has to be escaped by the caller.
std::vector<std::string> split(const std::string& text, const std::string& separator) {
    constexpr int betweenMatches = -1;
    const std::regex pattern(separator);
    std::vector<std::string> pieces(
        std::sregex_token_iterator(text.begin(), text.end(), pattern, betweenMatches), {});
    // The iterator leaves out an empty piece at the end but not one at the start: ",a,,b," gives
    // "a", "" and "b". An empty text yields a single empty piece, which goes here, so the result
    // is empty.
    if (!pieces.empty() && pieces.front().empty())
        pieces.erase(pieces.begin());
    return pieces;
}

std::string url_encode(std::string_view text) {
    std::string encoded = percentEncode(replaceAll(text, "\n", "\r\n"));
    // The escapes hold only "%", digits and letters, so no replacement disturbs an earlier one.
    for (const auto& [mark, escape] :
         {std::pair{"-", "%2D"}, {".", "%2E"}, {"_", "%5F"}, {"~", "%7E"}})
        encoded = replaceAll(encoded, mark, escape);
    return encoded;
}

std::string url_decode(std::string_view text) {
    std::string decoded(text);
    std::string previous;
    // Repeats until a pass changes nothing: "%2541" becomes "%41", then "A", and one more pass
    // confirms it.
    while (decoded != previous) {
        previous = decoded;
        decoded = replaceAll(percentDecode(replaceAll(previous, "+", " ")), "\r\n", "\n");
    }
    return decoded;
}

std::string decode_name(std::string_view text, std::size_t maxChars) {
    std::string name = url_decode(text);
    if (const std::size_t bar = name.find('|'); bar != std::string::npos) {
        name.erase(0, bar + 1);
        // "12|Ann|x" is "Ann|x" by now and is cut to "Ann". Without a second bar, find returns
        // npos and the whole rest is kept.
        name = name.substr(0, name.find('|'));
    }
    return firstCharacters(name, maxChars);
}

std::string decode_number(std::string_view digits) {
    constexpr std::size_t groupSize = 3;
    std::string grouped(digits);
    // Works from the right, so an insertion never shifts the places still to come: "1234567"
    // becomes "1234.567", then "1.234.567". The strict comparison keeps "123" free of a leading
    // point.
    for (std::size_t end = grouped.size(); end > groupSize; end -= groupSize)
        grouped.insert(end - groupSize, 1, '.');
    return grouped;
}

std::vector<std::string> getListFile(const Path& folder, const std::string& pattern) {
    const std::regex wanted(pattern);
    std::vector<std::string> names;
    for (const FolderEntry& entry : listFolder(folder)) {
        // The search matches anywhere in the name, and the default empty pattern matches every
        // name.
        if (!entry.isFolder && std::regex_search(entry.name, wanted))
            names.push_back(entry.name);
    }
    return names;
}

int getDayOfYear(const Calendar& calendar) {
    return calendar.local().dayOfYear;
}

EpochMilliseconds getUtcTimeInMilis(const Calendar& calendar) {
    return calendar.now();
}

int getTimeRemainOfDayInSec(const Calendar& calendar) {
    constexpr int secondsPerDay = 24 * 60 * 60;
    // At midnight the remainder is 0 and the result a full 86,400; one second before, it is 1.
    return secondsPerDay - static_cast<int>(calendar.nowInSeconds() % secondsPerDay);
}

} // namespace virelle
