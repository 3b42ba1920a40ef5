/*
 * Opens a non-blocking IPv4 datagram socket with broadcasting allowed, holds its descriptor until
 * destruction, and fills in the target anew for each datagram.
 */
#include "engine/net/UdpSocket.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace virelle {

std::unique_ptr<UdpSocket> UdpSocket::open(const std::string& address, std::uint16_t port) {
    in_addr parsed{};
    // Parsed before the socket exists, so that this early return has no descriptor to close.
    if (::inet_pton(AF_INET, address.c_str(), &parsed) != 1)
        return nullptr;
    const int descriptor = ::socket(AF_INET, SOCK_DGRAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (descriptor < 0)
        return nullptr;
    const int allowed = 1;
    ::setsockopt(descriptor, SOL_SOCKET, SO_BROADCAST, &allowed, sizeof allowed);
    // `s_addr` is already in network byte order and is later copied into the target as it is. The
    // port stays in host order, which is why `send` converts it.
    return std::unique_ptr<UdpSocket>(new UdpSocket(descriptor, parsed.s_addr, port));
}

UdpSocket::UdpSocket(int descriptor, std::uint32_t address, std::uint16_t port)
    : m_descriptor(descriptor), m_address(address), m_port(port) {}

UdpSocket::~UdpSocket() {
    ::close(m_descriptor);
}

void UdpSocket::send(std::string_view datagram) const {
    sockaddr_in target{};
    target.sin_family = AF_INET;
    target.sin_port = htons(m_port);
    target.sin_addr.s_addr = m_address;
    ::sendto(m_descriptor, datagram.data(), datagram.size(), MSG_NOSIGNAL,
             reinterpret_cast<const sockaddr*>(&target), sizeof target);
}

} // namespace virelle
