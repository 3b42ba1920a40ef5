#include "support/Wire.h"

#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <optional>
#include <regex>
#include <string_view>

namespace virelle::test {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

namespace {

std::string lowerCase(std::string text) {
    std::ranges::transform(text, text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

std::string trimmed(const std::string& text) {
    const auto first = text.find_first_not_of(" \t");
    const auto last = text.find_last_not_of(" \t\r");
    return first == std::string::npos ? "" : text.substr(first, last - first + 1);
}

/// The body of a chunked answer that starts at `from`, and where it ends; nothing until it has
/// all arrived.
std::optional<std::pair<std::string, std::size_t>> dechunked(const std::string& text,
                                                             std::size_t from) {
    std::string body;
    for (std::size_t at = from;;) {
        const auto lineEnd = text.find("\r\n", at);
        if (lineEnd == std::string::npos)
            return std::nullopt;
        const std::size_t size = std::strtoull(text.c_str() + at, nullptr, 16);
        if (size == 0) {
            const auto end = text.find("\r\n\r\n", lineEnd);
            if (end == std::string::npos)
                return std::nullopt;
            return std::pair{body, end + 4};
        }
        if (text.size() < lineEnd + 2 + size + 2)
            return std::nullopt;
        body.append(text, lineEnd + 2, size);
        at = lineEnd + 2 + size + 2;
    }
}

} // namespace

bool Answer::saysClose() const {
    const auto connection = headers.find("connection");
    return connection != headers.end() && lowerCase(connection->second) == "close";
}

Wire::Wire(int port) {
    sockaddr_in address{.sin_family = AF_INET,
                        .sin_port = htons(std::uint16_t(port)),
                        .sin_addr = {htonl(INADDR_LOOPBACK)}};
    m_socket = socket(AF_INET, SOCK_STREAM, 0);
    if (connect(m_socket, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
        close(m_socket);
        m_socket = -1;
        m_isClosed = true;
    }
}

Wire::~Wire() {
    if (m_socket >= 0)
        close(m_socket);
}

bool Wire::takeAnswer(Answer& whole, bool isClosed, bool isHead) {
    // Nothing of an answer that has not all arrived.
    Answer answer;
    const auto headEnd = m_received.find("\r\n\r\n");
    if (headEnd == std::string::npos)
        return false;
    const std::string head = m_received.substr(0, headEnd);
    if (head.rfind("HTTP/1.", 0) != 0 || head.size() < 12) {
        // Not an answer at all: take it as it stands once the connection has ended.
        if (!isClosed)
            return false;
        whole.body = m_received;
        m_received.clear();
        return true;
    }
    answer.status = std::atoi(head.c_str() + 9);
    if (answer.status >= 100 && answer.status < 200 && answer.status != 101) {
        // An interim answer, as to "Expect: 100-continue": the real one follows.
        m_received.erase(0, headEnd + 4);
        return takeAnswer(whole, isClosed, isHead);
    }
    answer.headers.clear();
    for (std::size_t at = head.find("\r\n"); at != std::string::npos;) {
        const auto next = head.find("\r\n", at + 2);
        const std::string line =
            head.substr(at + 2, next == std::string::npos ? next : next - at - 2);
        const auto colon = line.find(':');
        if (colon != std::string::npos)
            answer.headers[lowerCase(trimmed(line.substr(0, colon)))] =
                trimmed(line.substr(colon + 1));
        at = next;
    }
    const std::size_t bodyStart = headEnd + 4;
    std::size_t end = 0;
    if (isHead) {
        end = bodyStart;
    } else if (lowerCase(answer.headers["transfer-encoding"]) == "chunked") {
        const auto body = dechunked(m_received, bodyStart);
        if (!body)
            return false;
        answer.body = body->first;
        end = body->second;
    } else if (answer.headers.contains("content-length")) {
        const std::size_t length =
            std::strtoull(answer.headers["content-length"].c_str(), nullptr, 10);
        if (m_received.size() < bodyStart + length)
            return false;
        answer.body = m_received.substr(bodyStart, length);
        end = bodyStart + length;
    } else if (isHead || answer.status == 204 || answer.status == 304 || answer.status < 200) {
        end = bodyStart;
    } else {
        // The body ends with the connection.
        if (!isClosed)
            return false;
        answer.body = m_received.substr(bodyStart);
        end = m_received.size();
    }
    std::erase_if(answer.headers, [](const auto& header) { return header.second.empty(); });
    m_received.erase(0, end);
    whole = std::move(answer);
    return true;
}

Answer Wire::exchange(const std::string& request, std::chrono::milliseconds patience, bool isHead) {
    return talk(request, {}, patience, isHead, false);
}

Answer Wire::sendUntilClosed(const std::string& request, std::chrono::milliseconds patience,
                             const std::string& endlessBody) {
    return talk(request, endlessBody, patience, false, true);
}

Answer Wire::talk(const std::string& request, const std::string& endlessBody,
                  std::chrono::milliseconds patience, bool isHead, bool isUntilClosed) {
    Answer answer;
    bool isTaken = false;
    bool isTimedOut = false;
    const auto start = Clock::now();
    bool isSending = true;
    std::size_t sent = 0;
    while (!m_isClosed) {
        if (!isUntilClosed && (isTaken = takeAnswer(answer, false, isHead)))
            break;
        const auto left = patience - (Clock::now() - start);
        if (left <= 0ms) {
            isTimedOut = true;
            break;
        }
        // The rest of the request, then the endless body from where it stands.
        std::string_view pending;
        if (isSending && sent < request.size())
            pending = std::string_view(request).substr(sent);
        else if (isSending && !endlessBody.empty())
            pending =
                std::string_view(endlessBody).substr((sent - request.size()) % endlessBody.size());
        pollfd watched{m_socket, short(POLLIN | (pending.empty() ? 0 : POLLOUT)), 0};
        poll(&watched, 1,
             int(std::min<std::int64_t>(
                 50, std::chrono::ceil<std::chrono::milliseconds>(left).count())));
        if (watched.revents & POLLIN) {
            char buffer[65536];
            const ssize_t received = recv(m_socket, buffer, sizeof buffer, 0);
            if (received > 0) {
                m_received.append(buffer, std::size_t(received));
                continue;
            }
            m_isClosed = true;
        } else if (watched.revents & POLLOUT) {
            const ssize_t written =
                ::send(m_socket, pending.data(), std::min<std::size_t>(pending.size(), 65536),
                       MSG_NOSIGNAL | MSG_DONTWAIT);
            if (written > 0)
                sent += std::size_t(written);
            else if (errno != EAGAIN && errno != EINTR)
                isSending = false; // The server no longer reads: what it said may follow.
        } else if (watched.revents & (POLLHUP | POLLERR)) {
            m_isClosed = true;
        }
    }
    if (!isTaken)
        isTaken = takeAnswer(answer, m_isClosed, isHead);
    answer.isTimedOut = isTimedOut && !isTaken;
    answer.isClosed = m_isClosed;
    answer.took = Clock::now() - start;
    answer.sent = sent;
    return answer;
}

bool Wire::hangUpAfter(const std::string& request) {
    std::size_t sent = 0;
    while (!m_isClosed && sent < request.size()) {
        const ssize_t written =
            ::send(m_socket, request.data() + sent, request.size() - sent, MSG_NOSIGNAL);
        if (written > 0)
            sent += std::size_t(written);
        else if (errno != EINTR)
            break;
    }
    if (m_socket >= 0)
        close(m_socket);
    m_socket = -1;
    m_isClosed = true;
    return sent == request.size();
}

int portOf(const std::string& url) {
    std::smatch port;
    return std::regex_search(url, port, std::regex(":(\\d+)/")) ? std::stoi(port[1]) : 0;
}

std::string requestHead(const std::string& method, const std::string& target,
                        const std::string& headers) {
    return method + " " + target + " HTTP/1.1\r\nHost: 127.0.0.1\r\n" + headers + "\r\n";
}

std::string chunked(const std::string& body, std::size_t chunkSize) {
    std::string text;
    for (std::size_t at = 0; at < body.size(); at += chunkSize) {
        const std::size_t size = std::min(chunkSize, body.size() - at);
        char line[32];
        std::snprintf(line, sizeof line, "%zx\r\n", size);
        text += line + body.substr(at, size) + "\r\n";
    }
    return text + "0\r\n\r\n";
}

} // namespace virelle::test
