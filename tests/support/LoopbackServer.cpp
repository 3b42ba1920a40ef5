/*
 * Runs a small HTTP/1.1 server on background threads, so that a test decides what its client
 * receives, broken replies included. One thread accepts connections and gives each a thread of its
 * own, which reads one request, finds the script for its path, sends the reply and, for a
 * streaming fault, goes on sending chunks until a send fails. Scripts, recorded requests and
 * stream records are shared with the test's thread under one mutex. Destruction shuts the sockets
 * down to wake blocked threads, then joins them.
 */
#include "support/LoopbackServer.h"

#include "engine/io/Text.h"

#include <arpa/inet.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <sstream>
#include <system_error>
#include <thread>

namespace virelle::test {

namespace {

using Request = LoopbackServer::Request;
using Reply = LoopbackServer::Reply;
using Fault = LoopbackServer::Fault;

bool receiveMore(int connection, std::string& received) {
    char buffer[16384];
    const ssize_t count = ::recv(connection, buffer, sizeof buffer, 0);
    if (count > 0)
        received.append(buffer, static_cast<std::size_t>(count));
    return count > 0;
}

Request parseHead(const std::string& head) {
    Request request;
    std::istringstream lines(head);
    std::string target;
    std::string line;
    lines >> request.method >> target;
    std::getline(lines, line);
    // "/songs?id=5" gives the path "/songs" and the query "id=5". Without a question mark, npos
    // makes substr take the whole target.
    const std::size_t mark = target.find('?');
    request.path = target.substr(0, mark);
    if (mark != std::string::npos)
        request.query = target.substr(mark + 1);
    while (std::getline(lines, line)) {
        const std::size_t colon = line.find(':');
        // Only the first colon splits, so a value may hold colons itself. A repeated header keeps
        // its last value.
        request.headers[toLowerCase(line.substr(0, colon))] = trim(line.substr(colon + 1));
    }
    return request;
}

std::optional<Request> receive(int connection) {
    const std::string blankLine = "\r\n\r\n";
    std::string received;
    while (received.find(blankLine) == std::string::npos) {
        if (!receiveMore(connection, received))
            return std::nullopt;
    }
    const std::size_t headSize = received.find(blankLine);
    Request request = parseHead(received.substr(0, headSize));
    // The last recv may have brought some of the body along with the head. Without a
    // Content-Length, that is all the body there is.
    request.body = received.substr(headSize + blankLine.size());
    const auto length = request.headers.find("content-length");
    while (length != request.headers.end() && request.body.size() < std::stoul(length->second)) {
        if (!receiveMore(connection, request.body))
            return std::nullopt;
    }
    return request;
}

bool isStream(Fault fault) {
    return fault == Fault::Endless || fault == Fault::Trickle;
}

/// One chunk of a stream: the body, made at least 64 KB long for an endless one.
std::string chunkOf(const Reply& reply) {
    // A chunk of size zero would end the chunked body, so an empty body is sent as "x".
    std::string piece = reply.body.empty() ? std::string("x") : reply.body;
    // Doubling overshoots unless the size fits: 10 bytes become 81920 after 13 rounds.
    while (reply.fault == Fault::Endless && piece.size() < 64 * 1024)
        piece += piece;
    std::ostringstream chunk;
    chunk << std::hex << piece.size() << "\r\n" << piece << "\r\n";
    return chunk.str();
}

// MSG_NOSIGNAL turns a send to a client that has hung up into an error; otherwise SIGPIPE could
// end the test process. A partial send counts as a failure too.
bool sendAll(int connection, const std::string& text) {
    return ::send(connection, text.data(), text.size(), MSG_NOSIGNAL) ==
           static_cast<ssize_t>(text.size());
}

void answer(int connection, const Reply& reply) {
    // Both send nothing. What sets them apart is serve, which shuts the connection down after a
    // HangUp and leaves it open after a Stall.
    if (reply.fault == Fault::HangUp || reply.fault == Fault::Stall)
        return;
    std::string text = "HTTP/1.1 " + std::to_string(reply.status) + " Scripted\r\n";
    for (const auto& [name, value] : reply.headers)
        text += name + ": " + value + "\r\n";
    if (isStream(reply.fault)) {
        sendAll(connection, text + "Transfer-Encoding: chunked\r\n\r\n");
        return;
    }
    text += "Connection: close\r\n";
    if (reply.fault != Fault::Unannounced)
        text += "Content-Length: " + std::to_string(reply.body.size()) + "\r\n";
    text += "\r\n";
    const bool isWhole = reply.fault == Fault::None || reply.fault == Fault::Unannounced;
    // The announced length stays that of the full body: of 9 bytes 4 are sent, and the client is
    // left expecting 5 more.
    text += isWhole ? reply.body : reply.body.substr(0, reply.body.size() / 2);
    ::send(connection, text.data(), text.size(), MSG_NOSIGNAL);
}

} // namespace

class LoopbackServer::Worker {
public:
    Worker() : m_listener(::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0)) {
        // The port stays zero, so the system picks a free one, and getsockname reads it back.
        sockaddr_in address{.sin_family = AF_INET, .sin_addr = {htonl(INADDR_LOOPBACK)}};
        socklen_t size = sizeof address;
        auto* const generic = reinterpret_cast<sockaddr*>(&address);
        if (::bind(m_listener, generic, size) != 0 || ::listen(m_listener, SOMAXCONN) != 0 ||
            ::getsockname(m_listener, generic, &size) != 0)
            throw std::system_error(errno, std::generic_category(), "loopback server");
        port = ntohs(address.sin_port);
        m_thread = std::thread([this] { acceptConnections(); });
    }

    ~Worker() {
        ::shutdown(m_listener, SHUT_RDWR);
        // With the accepting thread gone, no connection can be added, so the loop below needs no
        // lock.
        m_thread.join();
        ::close(m_listener);
        for (auto& [connection, thread] : m_connections) {
            ::shutdown(connection, SHUT_RDWR);
            // The shutdown makes a blocked recv or send return. Closing waits for the join,
            // because the thread uses the descriptor until it ends.
            thread.join();
            ::close(connection);
        }
    }

    int port = 0;
    // Guards handlers, requests and streams, and goes with streamEnded. The port needs no lock: it
    // is set before the first thread starts.
    std::mutex mutex;
    std::map<std::string, Handler> handlers;
    std::vector<Request> requests;
    std::vector<Stream> streams;
    std::condition_variable streamEnded;

private:
    // A client may open a connection and keep it in reserve, so each one has its own thread.
    void acceptConnections() {
        while (true) {
            const int connection = ::accept4(m_listener, nullptr, nullptr, SOCK_CLOEXEC);
            if (connection < 0)
                return;
            // A descriptor stays open until the destructor closes it, so its number cannot come
            // back here and overwrite a thread that has not been joined, which would terminate the
            // process.
            m_connections[connection] = std::thread([this, connection] { serve(connection); });
        }
    }

    void serve(int connection) {
        const auto request = receive(connection);
        if (!request)
            return;
        const Reply reply = replyTo(*request);
        answer(connection, reply);
        if (isStream(reply.fault))
            stream(connection, reply, request->path);
        if (reply.fault != Fault::Stall && reply.fault != Fault::StallHalfway)
            ::shutdown(connection, SHUT_RDWR);
    }

    Reply replyTo(const Request& request) {
        // Held while the handler runs, which keeps handlers to one at a time. A handler must
        // therefore not call on, handle, requests, streams or streamsEnd of this server: it would
        // deadlock.
        const std::scoped_lock lock(mutex);
        requests.push_back(request);
        // A prefix sorts before its own extensions, so walking backwards meets the longest match
        // first: "/parse/functions/" is tried before "/parse/".
        for (auto script = handlers.rbegin(); script != handlers.rend(); ++script) {
            if (request.path.starts_with(script->first))
                return script->second(request);
        }
        return {.status = 404};
    }

    /// Until the client hangs up or the server closes.
    void stream(int connection, const Reply& reply, const std::string& path) {
        const auto start = std::chrono::steady_clock::now();
        std::size_t index = 0;
        {
            const std::scoped_lock lock(mutex);
            // An index rather than a reference, since another stream may append and move the
            // vector's elements. Entries are not removed, so it stays valid.
            index = streams.size();
            streams.push_back({.path = path});
        }
        const std::string chunk = chunkOf(reply);
        // Sending happens outside the lock, so the thread does not hold the mutex while a slow
        // client makes it wait.
        while (sendAll(connection, chunk)) {
            const std::scoped_lock lock(mutex);
            streams[index].bytesSent += static_cast<std::int64_t>(chunk.size());
            if (reply.fault == Fault::Trickle)
                std::this_thread::sleep_for(20ms);
        }
        const std::scoped_lock lock(mutex);
        streams[index].lasted = std::chrono::steady_clock::now() - start;
        streamEnded.notify_all();
    }

    int m_listener;
    std::map<int, std::thread> m_connections;
    std::thread m_thread;
};

LoopbackServer::LoopbackServer() : m_worker(std::make_unique<Worker>()) {}

LoopbackServer::~LoopbackServer() = default;

void LoopbackServer::on(const std::string& prefix, const Reply& reply) {
    handle(prefix, [reply](const Request&) { return reply; });
}

void LoopbackServer::handle(const std::string& prefix, Handler handler) {
    const std::scoped_lock lock(m_worker->mutex);
    m_worker->handlers[prefix] = std::move(handler);
}

std::string LoopbackServer::url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(m_worker->port) + path;
}

// Relies on nothing listening on port 1 of the machine.
std::string LoopbackServer::refusingUrl(const std::string& path) {
    return "http://127.0.0.1:1" + path;
}

std::vector<Request> LoopbackServer::requests() const {
    const std::scoped_lock lock(m_worker->mutex);
    return m_worker->requests;
}

// With no stream recorded yet this is true at once, so a test must first know that its stream has
// begun.
bool LoopbackServer::streamsEnd(Milliseconds patience) const {
    std::unique_lock lock(m_worker->mutex);
    return m_worker->streamEnded.wait_for(lock, patience, [this] {
        return std::ranges::all_of(m_worker->streams,
                                   [](const Stream& stream) { return stream.lasted.has_value(); });
    });
}

// The paths are appended as they are, so the scripts' prefixes follow from them, such as
// "/parse/". A script for "/token" also answers "/token/" unless that has its own.
Deployment deploymentAt(const std::string& url) {
    const Deployment::OAuthClient client{
        .clientId = "client", .authorizationUrl = url + "authorize", .tokenUrl = url + "token"};
    return {.backend = {url + "parse/", "app-id", "rest-key"},
            .storage = {url + "storage/"},
            .remoteConfig = {url + "config"},
            .database = {url + "database/"},
            .identity = {url + "identity/", url + "token/", "api-key", url + "__/auth/handler"},
            .addressProbe = "127.0.0.1",
            .google = {client, url + "userinfo"},
            .facebook = {client, url + "graph/", url + "dialog/"},
            .country = {url, url, url},
            .publisher = {.supportEmail = "support@example.org"}};
}

std::vector<LoopbackServer::Stream> LoopbackServer::streams() const {
    const std::scoped_lock lock(m_worker->mutex);
    return m_worker->streams;
}

} // namespace virelle::test
