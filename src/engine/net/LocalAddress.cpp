#include "engine/net/LocalAddress.h"

#include <arpa/inet.h>
#include <netdb.h>
#include <sys/socket.h>
#include <unistd.h>

namespace virelle {

namespace {

/// The local address of a socket of this family aimed at the host, or nothing.
std::optional<std::string> aimedFrom(const std::string& host, int port, int family) {
    addrinfo hints{};
    hints.ai_family = family;
    hints.ai_socktype = SOCK_DGRAM;
    // Only a number: a name would be looked up, and that would send something.
    hints.ai_flags = AI_NUMERICHOST | AI_NUMERICSERV;
    addrinfo* found = nullptr;
    if (getaddrinfo(host.c_str(), std::to_string(port).c_str(), &hints, &found) != 0)
        return std::nullopt;
    std::optional<std::string> address;
    const int socket = ::socket(found->ai_family, SOCK_DGRAM, 0);
    sockaddr_storage local{};
    socklen_t length = sizeof local;
    if (socket >= 0 && connect(socket, found->ai_addr, found->ai_addrlen) == 0 &&
        getsockname(socket, reinterpret_cast<sockaddr*>(&local), &length) == 0) {
        char text[INET6_ADDRSTRLEN] = {};
        const void* bytes =
            local.ss_family == AF_INET6
                ? static_cast<const void*>(&reinterpret_cast<sockaddr_in6*>(&local)->sin6_addr)
                : &reinterpret_cast<sockaddr_in*>(&local)->sin_addr;
        if (inet_ntop(local.ss_family, bytes, text, sizeof text))
            address = text;
    }
    if (socket >= 0)
        close(socket);
    freeaddrinfo(found);
    return address;
}

} // namespace

std::optional<std::string> localAddressToward(const std::string& host, int port) {
    const auto address = aimedFrom(host, port, AF_INET6);
    if (address && *address != "::")
        return address;
    return aimedFrom(host, port, AF_INET);
}

} // namespace virelle
