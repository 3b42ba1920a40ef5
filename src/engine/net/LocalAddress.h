#pragma once

#include <optional>
#include <string>

namespace virelle {

/// The device's own address on the route toward `host`: a datagram socket is aimed there and asked
/// where it stands, and nothing is sent. IPv6 first, then IPv4; nothing when neither has a route.
std::optional<std::string> localAddressToward(const std::string& host, int port);

} // namespace virelle
