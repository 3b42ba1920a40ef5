/*
 * Forwards the lines of the debug log to a UDP socket, with secrets blanked. The constructor
 * prepares the secrets before it connects to the log, because every line printed from then on
 * passes through `send`.
 */
#include "core/RemoteDebug.h"

#include "engine/net/UdpSocket.h"
#include "engine/system/Log.h"

#include <algorithm>

namespace virelle {

RemoteDebug::RemoteDebug(Log& log, std::unique_ptr<UdpSocket> socket,
                         std::vector<std::string> secrets)
    : m_socket(std::move(socket)), m_secrets(std::move(secrets)) {
    // Longest first, so that a key that holds another is blanked whole.
    std::erase_if(m_secrets, [](const std::string& secret) { return secret.size() < 4; });
    // With "abcd" blanked before "abcdef", the "ef" of the longer key would stay readable.
    std::ranges::sort(m_secrets, std::greater{}, &std::string::size);
    log.debug("overwrite print in remdebug");
    log.printed.connect(*this, [this](std::string_view line) { send(std::string(line)); });
    send("Debug initialized");
}

RemoteDebug::~RemoteDebug() = default;

void RemoteDebug::setRemotePort(std::uint16_t port) {
    m_socket->setPort(port);
}

// Relies on the constructor having dropped empty secrets: one would match at every position and
// the loop would not end.
void RemoteDebug::send(std::string line) const {
    for (const std::string& secret : m_secrets) {
        for (auto at = line.find(secret); at != std::string::npos; at = line.find(secret, at))
            line.replace(at, secret.size(), "…");
    }
    m_socket->send("\t" + line);
}

} // namespace virelle
