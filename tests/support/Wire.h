#pragma once

#include <chrono>
#include <cstdint>
#include <map>
#include <string>

namespace virelle::test {

/// What one request on a `Wire` heard back.
struct Answer {
    /// Of the status line; 0 when no answer came.
    int status = 0;
    /// With their names in lower case.
    std::map<std::string, std::string> headers;
    std::string body;
    /// The server closed the connection, after the answer or in place of it.
    bool isClosed = false;
    /// No whole answer came within the patience.
    bool isTimedOut = false;
    std::chrono::steady_clock::duration took{};
    /// Bytes that went to the server, of the request and of any endless body.
    std::size_t sent = 0;

    /// The answer told the client to send nothing more on its connection.
    bool saysClose() const;
};

/// A connection to the backend that sends exactly the bytes that it is given, as an attacker
/// would, and reads the answers one by one, so that one connection can carry several requests.
class Wire {
public:
    /// To the port on this machine; a port that nobody listens on gives a connection that is
    /// closed from the start.
    explicit Wire(int port);
    Wire(const Wire&) = delete;
    Wire& operator=(const Wire&) = delete;
    ~Wire();

    /// Sends the bytes of one request, or of several at once, and reads the next answer; with no
    /// bytes, only reads it. The server may answer before it has read all of them, and close:
    /// what was not sent then stays unsent. The answer to a HEAD has no body.
    Answer exchange(const std::string& request, std::chrono::milliseconds patience,
                    bool isHead = false);
    /// Sends the request, then `endlessBody` again and again if there is one, as a client would
    /// whose body never ends, until the server closes the connection or the patience is over.
    /// The answer is the first that came whole; `took` runs to the close.
    Answer sendUntilClosed(const std::string& request, std::chrono::milliseconds patience,
                           const std::string& endlessBody = {});
    /// Sends the whole request and closes the connection at once, as a client that hangs up
    /// without waiting for its answer. Whether it all went out.
    bool hangUpAfter(const std::string& request);
    /// Whether the server closes the connection within the patience, whatever still comes on it.
    bool closes(std::chrono::milliseconds patience = std::chrono::seconds(3)) {
        return sendUntilClosed({}, patience).isClosed;
    }
    /// Whether another request may go on this connection.
    bool isOpen() const { return m_socket >= 0 && !m_isClosed; }

private:
    Answer talk(const std::string& request, const std::string& endlessBody,
                std::chrono::milliseconds patience, bool isHead, bool isUntilClosed);
    /// Takes one whole answer from the front of what has arrived, if it is there.
    bool takeAnswer(Answer& answer, bool isClosed, bool isHead);

    int m_socket = -1;
    bool m_isClosed = false;
    std::string m_received;
};

/// The port of a web address on this machine: 8080 of "http://127.0.0.1:8080/parse/".
int portOf(const std::string& url);
/// The head of an HTTP/1.1 request; `headers` are "Name: value" lines, each ending in CRLF.
std::string requestHead(const std::string& method, const std::string& target,
                        const std::string& headers);
/// The body as chunks of the sizes that `chunkSize` gives, and the last, empty one.
std::string chunked(const std::string& body, std::size_t chunkSize);

} // namespace virelle::test
