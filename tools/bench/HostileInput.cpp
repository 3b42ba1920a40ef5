#include "bench/frame/Benchmark.h"
#include "engine/net/Network.h"
#include "support/Player.h"
#include "support/TestPlatform.h"

#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>

namespace virelle::bench {

namespace {

constexpr double bytesPerMegabyte = 1024.0 * 1024.0;

/// A server in a process of its own that answers any request with `megabytes` of body, without
/// announcing its length, so that only what arrives can tell the client to stop.
class FloodingServer {
public:
    explicit FloodingServer(int megabytes) {
        m_socket = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{
            .sin_family = AF_INET, .sin_port = 0, .sin_addr = {htonl(INADDR_LOOPBACK)}};
        socklen_t length = sizeof address;
        ::bind(m_socket, reinterpret_cast<sockaddr*>(&address), length);
        ::listen(m_socket, 1);
        ::getsockname(m_socket, reinterpret_cast<sockaddr*>(&address), &length);
        m_port = ntohs(address.sin_port);
        m_process = ::fork();
        if (m_process == 0)
            serve(megabytes);
    }
    FloodingServer(const FloodingServer&) = delete;
    FloodingServer& operator=(const FloodingServer&) = delete;
    ~FloodingServer() {
        ::kill(m_process, SIGKILL);
        ::waitpid(m_process, nullptr, 0);
        ::close(m_socket);
    }

    std::string url() const { return "http://127.0.0.1:" + std::to_string(m_port) + "/"; }

private:
    [[noreturn]] void serve(int megabytes) const {
        const int client = ::accept(m_socket, nullptr, nullptr);
        std::string request(4096, '\0');
        ::read(client, request.data(), request.size());
        const std::string head = "HTTP/1.1 200 OK\r\nConnection: close\r\n\r\n";
        ::write(client, head.data(), head.size());
        const std::string chunk(1 << 20, '[');
        for (int sent = 0; sent < megabytes; ++sent) {
            if (::write(client, chunk.data(), chunk.size()) < 0)
                break;
        }
        ::close(client);
        ::_exit(0);
    }

    int m_socket = -1;
    int m_port = 0;
    pid_t m_process = -1;
};

void measureLongReply() {
    const FloodingServer server(300);
    test::TestPlatform platform;
    Scope owner;
    std::optional<HttpResponse> answer;
    const Milliseconds time = timeOf([&] {
        platform.network.request({.url = server.url()}, owner,
                                 [&](const HttpResponse& response) { answer = response; });
        platform.finishRequests();
    });
    report({"a reply of 300 MB is refused after", time.count(), "ms"});
    report({"replies of 300 MB taken as whole", answer && !answer->isError ? 1.0 : 0.0, "", 0});
    report({"peak memory meanwhile", peakResidentMegabytes(), "MB", 400});
}

void measureStartOverLargeFiles() {
    test::Player player;
    player.start();
    player.quit();
    const std::string brackets(50 * static_cast<std::size_t>(bytesPerMegabyte), '[');
    for (const char* name : {"User.data", "PlayedSongs.data", "Score.data", "Songs.data"})
        test::putFile(player.documents() / name, brackets);
    const Milliseconds time = timeOf([&] { player.restart(); });
    report({"a start over four stored files of 50 MB of \"[\"", time.count(), "ms", 3000});
    report({"peak memory meanwhile", peakResidentMegabytes(), "MB", 400});
}

const Benchmark longReply("long reply", measureLongReply);
const Benchmark largeFiles("large files", measureStartOverLargeFiles);

} // namespace

} // namespace virelle::bench
