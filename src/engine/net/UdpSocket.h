#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace virelle {

/// Sends datagrams to one IPv4 address, whose port may change. Sending never waits and reports
/// nothing: a datagram that nobody takes is lost.
class UdpSocket {
public:
    static constexpr char broadcastAddress[] = "255.255.255.255";

    /// Nothing when the system gives no socket or the address is not a dotted IPv4 one.
    static std::unique_ptr<UdpSocket> open(const std::string& address, std::uint16_t port);
    UdpSocket(const UdpSocket&) = delete;
    UdpSocket& operator=(const UdpSocket&) = delete;
    ~UdpSocket();

    void send(std::string_view datagram) const;
    void setPort(std::uint16_t port) { m_port = port; }
    std::uint16_t port() const { return m_port; }

private:
    UdpSocket(int descriptor, std::uint32_t address, std::uint16_t port);

    int m_descriptor;
    std::uint32_t m_address;
    std::uint16_t m_port;
};

} // namespace virelle
