#pragma once

#include <concepts>
#include <string>
#include <string_view>

namespace virelle {

/// The text of one value of a debug print: a truth as "true" or "false", a whole number without a
/// point, a fraction as short as it reads.
inline std::string printText(std::string_view text) {
    return std::string(text);
}
inline std::string printText(const char* text) {
    return text;
}
inline std::string printText(bool value) {
    return value ? "true" : "false";
}
template <std::integral Number>
std::string printText(Number value) {
    return std::to_string(value);
}
std::string printText(double value);

/// The values of one print, separated by tabs as a console shows them.
template <typename First, typename... Rest>
std::string printLine(const First& first, const Rest&... rest) {
    std::string line = printText(first);
    ((line += '\t', line += printText(rest)), ...);
    return line;
}

} // namespace virelle
