#pragma once

#include <concepts>
#include <optional>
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

/// A value that may be missing: absent, it ends the print.
template <typename Value>
std::optional<std::string> printValue(const Value& value) {
    return printText(value);
}
template <typename Value>
std::optional<std::string> printValue(const std::optional<Value>& value) {
    return value ? std::optional(printText(*value)) : std::nullopt;
}
inline std::optional<std::string> printValue(std::nullopt_t) {
    return std::nullopt;
}

/// The values of one print, separated by tabs as a console shows them, up to the first that is
/// missing: what follows it is not printed.
template <typename... Values>
std::string printLine(const Values&... values) {
    std::string line;
    bool isCut = false;
    std::size_t count = 0;
    const auto append = [&](std::optional<std::string> text) {
        isCut = isCut || !text;
        if (isCut)
            return;
        line += count++ == 0 ? "" : "\t";
        line += *text;
    };
    (append(printValue(values)), ...);
    return line;
}

} // namespace virelle
