#include "music/midi/MidiText.h"

#include <cstdint>

namespace virelle {

namespace {

constexpr char32_t unassigned = 0xFFFD;

/// Where Windows-1252 differs from Latin-1: the characters of the bytes 0x80 to 0x9F, in rows of
/// eight.
constexpr char32_t windows1252High[] = {
    0x20AC,     unassigned, 0x201A, 0x0192, 0x201E, 0x2026,     0x2020, 0x2021,
    0x02C6,     0x2030,     0x0160, 0x2039, 0x0152, unassigned, 0x017D, unassigned,
    unassigned, 0x2018,     0x2019, 0x201C, 0x201D, 0x2022,     0x2013, 0x2014,
    0x02DC,     0x2122,     0x0161, 0x203A, 0x0153, unassigned, 0x017E, 0x0178};

bool isContinuation(std::uint8_t byte) {
    return (byte & 0xC0) == 0x80;
}

/// The length of the sequence that a byte starts, or 0 when it cannot start one.
std::size_t lengthAfter(std::uint8_t lead) {
    if (lead >= 0xF8)
        return 0;
    if (lead >= 0xF0)
        return 4;
    if (lead >= 0xE0)
        return 3;
    if (lead >= 0xC0)
        return 2;
    return 0;
}

/// The length of the well-formed sequence at the start of the bytes, or 0. Overlong forms,
/// surrogates and code points beyond U+10FFFF are not well formed.
std::size_t sequenceLength(std::string_view bytes) {
    const auto lead = static_cast<std::uint8_t>(bytes.front());
    if (lead < 0x80)
        return 1;
    const std::size_t length = lengthAfter(lead);
    if (length == 0 || bytes.size() < length)
        return 0;
    char32_t code = lead & (0x7F >> length);
    for (std::size_t index = 1; index < length; ++index) {
        const auto byte = static_cast<std::uint8_t>(bytes[index]);
        if (!isContinuation(byte))
            return 0;
        code = code << 6 | (byte & 0x3F);
    }
    constexpr char32_t shortest[] = {0, 0, 0x80, 0x800, 0x10000};
    const bool isSurrogate = code >= 0xD800 && code <= 0xDFFF;
    return code >= shortest[length] && code <= 0x10FFFF && !isSurrogate ? length : 0;
}

bool isUtf8(std::string_view bytes) {
    while (!bytes.empty()) {
        const std::size_t length = sequenceLength(bytes);
        if (length == 0)
            return false;
        bytes.remove_prefix(length);
    }
    return true;
}

void appendUtf8(std::string& text, char32_t code) {
    const auto add = [&text](char32_t bits) { text += static_cast<char>(bits); };
    if (code < 0x80) {
        add(code);
    } else if (code < 0x800) {
        add(0xC0 | code >> 6);
        add(0x80 | (code & 0x3F));
    } else {
        add(0xE0 | code >> 12);
        add(0x80 | (code >> 6 & 0x3F));
        add(0x80 | (code & 0x3F));
    }
}

} // namespace

std::string utf8OrWindows1252(std::string_view bytes) {
    if (isUtf8(bytes))
        return std::string(bytes);
    std::string text;
    text.reserve(2 * bytes.size());
    for (const char byte : bytes) {
        const auto code = static_cast<std::uint8_t>(byte);
        const bool isHigh = code >= 0x80 && code < 0xA0;
        appendUtf8(text, isHigh ? windows1252High[code - 0x80] : char32_t{code});
    }
    return text;
}

} // namespace virelle
