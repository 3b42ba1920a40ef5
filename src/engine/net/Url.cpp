/*
 * Escapes and unescapes text for URLs, puts queries and paths together, and judges addresses. The
 * builders only join strings and do not parse what they are given. The checks parse with QUrl,
 * which puts scheme and host in lower case, so plain comparisons are enough there.
 */
#include "engine/net/Url.h"

#include "engine/io/Text.h"

#include <QHostAddress>
#include <QUrl>

#include <charconv>

namespace virelle {

namespace {

QUrl toQt(std::string_view url) {
    return QUrl(QString::fromUtf8(QByteArrayView(url)));
}

/// The byte of the escape that the text starts with, if it does.
std::optional<char> leadingEscape(std::string_view text) {
    constexpr std::size_t length = 3;
    if (text.size() < length || text.front() != '%')
        return std::nullopt;
    unsigned byte = 0;
    // Both digits must be consumed: "%4G" stops after the 4, so its "%" is taken as an ordinary
    // character.
    if (std::from_chars(&text[1], text.data() + length, byte, 16).ptr != text.data() + length)
        return std::nullopt;
    return static_cast<char>(byte);
}

} // namespace

std::string percentEncode(std::string_view text) {
    return QByteArrayView(text).toByteArray().toPercentEncoding().toStdString();
}

std::string percentDecode(std::string_view text) {
    std::string result;
    while (!text.empty()) {
        // Looks only at the input that is left, not at the result, so "%2541" becomes "%41" and is
        // not decoded again to "A".
        const auto escaped = leadingEscape(text);
        result += escaped.value_or(text.front());
        text.remove_prefix(escaped ? 3 : 1);
    }
    return result;
}

std::string encodeQuery(const NameValuePairs& parameters) {
    std::vector<std::string> pieces;
    for (const auto& [name, value] : parameters)
        pieces.push_back(percentEncode(name) + "=" + percentEncode(value));
    return join(pieces, "&");
}

std::string withQuery(std::string_view url, const NameValuePairs& parameters) {
    const bool hasQuery = url.find('?') != std::string_view::npos;
    return std::string(url) + (hasQuery ? "&" : "?") + encodeQuery(parameters);
}

std::string joinUrl(std::string_view base, std::string_view path) {
    return std::string(base) + (base.ends_with('/') ? "" : "/") + std::string(path);
}

bool isWebUrl(std::string_view url) {
    const QUrl parsed = toQt(url);
    return parsed.isValid() && !parsed.host().isEmpty() &&
           (parsed.scheme() == "https" || parsed.scheme() == "http");
}

bool isHttpsOrLoopback(std::string_view url) {
    const QUrl parsed = toQt(url);
    return isWebUrl(url) && (parsed.scheme() == "https" || parsed.host() == "localhost" ||
                             QHostAddress(parsed.host()).isLoopback());
}

bool isSameOrigin(std::string_view url, std::string_view other) {
    if (!isWebUrl(url) || !isWebUrl(other))
        return false;
    const QUrl first = toQt(url);
    const QUrl second = toQt(other);
    const int defaultPort = first.scheme() == "https" ? 443 : 80;
    return first.scheme() == second.scheme() && first.host() == second.host() &&
           first.port(defaultPort) == second.port(defaultPort);
}

} // namespace virelle
