/*
 * Text helpers that work on UTF-8 bytes where they can and go through QString where they need
 * Unicode case rules. Counting and cutting rest on startsCharacter, which tells the first byte of
 * a character from the bytes that continue it. Number parsing and formatting ignore the locale.
 */
#include "engine/io/Text.h"

#include <QLocale>
#include <QString>

#include <algorithm>
#include <charconv>
#include <cmath>

namespace virelle {

namespace {

QString toQt(std::string_view text) {
    return QString::fromUtf8(QByteArrayView(text));
}

// Continuation bytes have the form 10xxxxxx. "é" is C3 A9, so only C3 counts.
bool startsCharacter(char byte) {
    return (static_cast<unsigned char>(byte) & 0xC0) != 0x80;
}

} // namespace

std::string trim(std::string_view text) {
    constexpr std::string_view whiteSpace = " \t\n\v\f\r";
    const std::size_t first = text.find_first_not_of(whiteSpace);
    if (first == std::string_view::npos)
        return {};
    return std::string(text.substr(first, text.find_last_not_of(whiteSpace) - first + 1));
}

std::size_t characterCount(std::string_view text) {
    return static_cast<std::size_t>(std::ranges::count_if(text, startsCharacter));
}

std::string firstCharacters(std::string_view text, std::size_t count) {
    std::size_t seen = 0;
    // Stops at the first byte of character count + 1, so all bytes of the last wanted character
    // stay. With "aéb" and 2, the end falls on "b".
    const auto end = std::ranges::find_if(
        text, [&](char byte) { return startsCharacter(byte) && ++seen > count; });
    return {text.begin(), end};
}

std::string firstBytes(std::string_view text, std::size_t size) {
    if (text.size() <= size)
        return std::string(text);
    // The text is longer than size here, so text[end] exists. For "aé" and 2 bytes, the cut would
    // fall on A9, so it moves back to C3 and leaves "a".
    std::size_t end = size;
    while (end > 0 && !startsCharacter(text[end]))
        --end;
    return std::string(text.substr(0, end));
}

std::string shorten(std::string_view text, std::size_t count, std::string_view ending) {
    std::string start = firstCharacters(text, count);
    // A shorter result means that something was cut. The ending comes on top of count: "abcdef"
    // with 3 gives "abc...".
    if (start.size() < text.size())
        start += ending;
    return start;
}

std::string toUpperCase(std::string_view text, std::string_view languageCode) {
    if (languageCode.empty())
        return toQt(text).toUpper().toStdString();
    return QLocale(toQt(languageCode).toLower()).toUpper(toQt(text)).toStdString();
}

std::string toLowerCase(std::string_view text) {
    return toQt(text).toLower().toStdString();
}

bool containsIgnoringCase(std::string_view text, std::string_view sought) {
    return sought.empty() || toQt(text).contains(toQt(sought), Qt::CaseInsensitive);
}

std::string replaceAll(std::string_view text, std::string_view sought,
                       std::string_view replacement) {
    std::string result;
    // The search resumes after each match and never looks at replacements, so "aa" to "a" turns
    // "aaa" into "aa". An empty sought would match forever, so it leaves the text unchanged.
    while (!sought.empty()) {
        const std::size_t found = text.find(sought);
        if (found == std::string_view::npos)
            break;
        result.append(text.substr(0, found)).append(replacement);
        text.remove_prefix(found + sought.size());
    }
    return result.append(text);
}

std::string join(const std::vector<std::string>& pieces, std::string_view separator) {
    std::string result;
    for (const std::string& piece : pieces) {
        // Compares addresses, not contents, so a later piece equal to the first still gets its
        // separator.
        if (&piece != &pieces.front())
            result += separator;
        result += piece;
    }
    return result;
}

std::optional<double> parseNumber(std::string_view text) {
    const std::string digits = trim(text);
    const char* const end = digits.data() + digits.size();
    double number = 0;
    const auto result = std::from_chars(digits.data(), end, number);
    // from_chars stops at the first character it cannot use, so "1,5" fails the end test. It
    // accepts "inf" and "nan", which isfinite turns away.
    if (result.ec != std::errc() || result.ptr != end || !std::isfinite(number))
        return std::nullopt;
    return number;
}

std::string formatNumber(double number) {
    // Few enough digits to hide binary rounding: 0.1 + 0.2 prints as "0.3".
    constexpr int significantDigits = 14;
    return QString::number(number, 'g', significantDigits).toStdString();
}

} // namespace virelle
