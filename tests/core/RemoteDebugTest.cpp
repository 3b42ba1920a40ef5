/*
 * Sends log lines through RemoteDebug to real UDP sockets on loopback and checks the datagrams
 * that arrive. Receiver owns such a socket and must exist before the sender, since its port goes
 * into UdpSocket::open. The first test drives RemoteDebug directly; the second goes through the
 * whole core and checks when the socket is opened and which keys are masked.
 */
#include "core/RemoteDebug.h"

#include "core/Core.h"
#include "core/ErrorGuard.h"
#include "engine/net/UdpSocket.h"
#include "screens/harness/HarnessPrint.h"
#include "support/TestCore.h"

#include <arpa/inet.h>
#include <gmock/gmock.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace virelle::test {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

/// A port on loopback that keeps what arrives. The log is never broadcast in a test.
class Receiver {
public:
    // Binding to port 0 lets the system pick a free port, so parallel test runs do not collide;
    // getsockname then reads back which one it was.
    Receiver() {
        m_descriptor = ::socket(AF_INET, SOCK_DGRAM, 0);
        sockaddr_in address{
            .sin_family = AF_INET, .sin_port = 0, .sin_addr = {htonl(INADDR_LOOPBACK)}};
        ::bind(m_descriptor, reinterpret_cast<sockaddr*>(&address), sizeof address);
        // getsockname reads this as the room available and overwrites it with the size used, so it
        // must be set beforehand.
        socklen_t size = sizeof address;
        ::getsockname(m_descriptor, reinterpret_cast<sockaddr*>(&address), &size);
        m_port = ntohs(address.sin_port);
    }
    ~Receiver() { ::close(m_descriptor); }

    std::uint16_t port() const { return m_port; }

    /// All that has come within a moment.
    std::vector<std::string> datagrams() const {
        // Collects until 200 ms pass with no new datagram, so even an empty answer takes that
        // long. Reading drains the socket: a second call returns just what came since the first.
        std::vector<std::string> received;
        pollfd waiting{.fd = m_descriptor, .events = POLLIN};
        while (::poll(&waiting, 1, 200) > 0) {
            char buffer[2048];
            const auto size = ::recv(m_descriptor, buffer, sizeof buffer, 0);
            // A failed recv returns -1, which becomes an empty string here instead of a huge size.
            // A datagram longer than the buffer would arrive cut to 2048 bytes.
            received.emplace_back(buffer, static_cast<std::size_t>(std::max<ssize_t>(size, 0)));
        }
        return received;
    }

private:
    int m_descriptor = -1;
    std::uint16_t m_port = 0;
};

TEST(RemoteDebugTest, SendsEachPrintAsATabAndItsValuesAfterItsGreeting) {
    Receiver receiver;
    Log log(true);
    Owner listening;
    std::vector<std::string> printed;
    // Connected before RemoteDebug is built, because the line expected below is printed during its
    // construction.
    log.printed.connect(listening, [&](std::string_view line) { printed.emplace_back(line); });
    RemoteDebug remote(log, UdpSocket::open("127.0.0.1", receiver.port()), {"SECRET-KEY"});
    // Said through the print as it was, so it goes out with no datagram.
    EXPECT_THAT(printed, ElementsAre("overwrite print in remdebug"));
    log.debug(printLine("a", 1, true));
    log.warning("the key SECRET-KEY was refused");
    // A missing value ends the datagram.
    log.debug(printLine("x", std::nullopt, "y"));
    // An empty optional counts as a missing value and a filled one prints its content, so this
    // line stops after "versions" although 2.5 follows, while the next one still sends the 3.
    log.debug(printLine("versions", std::optional<std::string>(), std::optional(2.5)));
    log.debug(printLine("load", std::optional(3), std::nullopt));
    EXPECT_THAT(receiver.datagrams(),
                ElementsAre("\tDebug initialized", "\ta\t1\ttrue", "\tthe key … was refused", "\tx",
                            "\tversions", "\tload\t3"));

    Receiver moved;
    // The new port gets no second greeting, just the next line. The old receiver was drained
    // above, so anything it now held would have been sent after the move.
    remote.setRemotePort(moved.port());
    log.debug("x");
    EXPECT_THAT(moved.datagrams(), ElementsAre("\tx"));
    EXPECT_THAT(receiver.datagrams(), IsEmpty());
}

TEST(RemoteDebugTest, OpensNoSocketOutsideDebugMode) {
    Receiver receiver;
    for (const bool debugMode : {false, true}) {
        int opened = 0;
        TestCore test([&](PlatformOptions& options) {
            options.debugMode = debugMode;
            // Four keys from four parts of the deployment; the warning below names them all, and
            // each must arrive as its own "…".
            options.deployment.backend.restKey = "REST-KEY-1";
            options.deployment.database.secret = "DATABASE-SECRET";
            options.deployment.identity.apiKey = "IDENTITY-KEY";
            options.deployment.harness.pushRestKey = "PUSH-KEY";
            options.openDebugSocket = [&] {
                ++opened;
                return UdpSocket::open("127.0.0.1", receiver.port());
            };
        });
        test.platform.log.warning("refused: REST-KEY-1 DATABASE-SECRET IDENTITY-KEY PUSH-KEY");
        // With an empty first argument the message starts at the action, "onTap: boom", with no
        // leading colon.
        test.core.guard.report("", "onTap", "boom");
        // Exactly one opening in debug mode, and outside it the callback is not even called.
        EXPECT_EQ(opened, debugMode ? 1 : 0);
        const auto datagrams = receiver.datagrams();
        if (debugMode) {
            EXPECT_THAT(datagrams, testing::Contains("\trefused: … … … …"));
            EXPECT_THAT(datagrams, testing::Contains("\tERROR: onTap: boom"));
            EXPECT_EQ(datagrams.front(), "\tDebug initialized");
        } else {
            EXPECT_THAT(datagrams, IsEmpty());
        }
    }
}

} // namespace
} // namespace virelle::test
