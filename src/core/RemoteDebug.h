#pragma once

#include "engine/base/Owner.h"

#include <memory>
#include <string>
#include <vector>

namespace virelle {

class Log;
class UdpSocket;

/// Sends every line of the debug log, errors included, as a datagram, so that a developer can read
/// a device's output on another machine of the network. Each datagram is a tab and the line, whose
/// values are separated by tabs already. The deployment's addresses, ids and keys never go out:
/// they are blanked wherever a line holds one.
class RemoteDebug : private Owner {
public:
    static constexpr std::uint16_t defaultPort = 9024;

    RemoteDebug(Log& log, std::unique_ptr<UdpSocket> socket, std::vector<std::string> secrets);
    ~RemoteDebug();

    /// Later datagrams go to that port; the address stays.
    void setRemotePort(std::uint16_t port);

private:
    void send(std::string line) const;

    std::unique_ptr<UdpSocket> m_socket;
    std::vector<std::string> m_secrets;
};

} // namespace virelle
