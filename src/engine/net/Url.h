#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace virelle {

using NameValuePairs = std::vector<std::pair<std::string, std::string>>;

/// Escapes everything but letters, digits and "-._~": fit for a path segment or a query value.
std::string percentEncode(std::string_view text);
/// Undoes one round of escapes. A "%" that starts none stays, and so does "+".
std::string percentDecode(std::string_view text);
/// "a=1&b=x%20y": a query without its "?", or the body of a form.
std::string encodeQuery(const NameValuePairs& parameters);
/// The address with these parameters added to its query.
std::string withQuery(std::string_view url, const NameValuePairs& parameters);
/// An address and an encoded path below it, with one slash between them.
std::string joinUrl(std::string_view base, std::string_view path);

/// Whether it is an HTTP or HTTPS address with a host.
bool isWebUrl(std::string_view url);
/// Whether keys and tokens may travel to this address.
bool isHttpsOrLoopback(std::string_view url);
/// Whether both are web addresses of one origin: scheme, host and port.
bool isSameOrigin(std::string_view url, std::string_view other);

} // namespace virelle
