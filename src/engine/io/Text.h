#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Helpers for UTF-8 text. A "character" is a code point.

namespace virelle {

/// Without white space at either end.
std::string trim(std::string_view text);

std::size_t characterCount(std::string_view text);
/// At most the first `count` characters; never half a character.
std::string firstCharacters(std::string_view text, std::size_t count);
/// As many whole characters from the start as fit in `size` bytes.
std::string firstBytes(std::string_view text, std::size_t size);
/// The text itself when it has at most `count` characters, else its first `count` and the ending.
std::string shorten(std::string_view text, std::size_t count, std::string_view ending = "...");

/// Upper case in every script, by the rules of a language ("tr" makes "İ" of "i") when given.
std::string toUpperCase(std::string_view text, std::string_view languageCode = {});
std::string toLowerCase(std::string_view text);
bool containsIgnoringCase(std::string_view text, std::string_view sought);

std::string replaceAll(std::string_view text, std::string_view sought,
                       std::string_view replacement);
std::string join(const std::vector<std::string>& pieces, std::string_view separator);

/// The finite number that the whole text spells, blanks around it aside, whatever the locale.
std::optional<double> parseNumber(std::string_view text);
/// The shortest usual spelling, whatever the locale: "3", "2.5".
std::string formatNumber(double number);

} // namespace virelle
