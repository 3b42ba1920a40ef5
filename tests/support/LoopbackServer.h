#pragma once

#include "engine/base/Time.h"
#include "engine/net/Url.h"
#include "engine/system/Deployment.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace virelle::test {

/// A scriptable HTTP server on 127.0.0.1, on threads of its own.
///
///     LoopbackServer server;
///     server.on("/songs/a.rmid", {.body = bytes});
///     server.on("/parse/functions/", {.status = 500});
///     download(server.url("/songs/a.rmid"));
class LoopbackServer {
public:
    struct Request {
        std::string method;
        /// As sent, without the query.
        std::string path;
        std::string query;
        /// With their names in lower case.
        std::map<std::string, std::string> headers;
        std::string body;
    };

    enum class Fault {
        None,
        /// Closes the connection without a word.
        HangUp,
        /// Keeps the connection open and never answers.
        Stall,
        /// Sends half of the announced body and closes.
        CutShort,
        /// Sends half of the announced body and then nothing.
        StallHalfway,
        /// Sends the whole body without announcing its length, and closes.
        Unannounced,
        /// Sends the body over and over in chunks, as fast as it is taken, and never ends.
        Endless,
        /// Sends the body in chunks, one every 20 ms, and never ends.
        Trickle,
    };

    struct Reply {
        int status = 200;
        NameValuePairs headers;
        std::string body;
        Fault fault = Fault::None;
    };

    /// How far an `Endless` or a `Trickle` reply went.
    struct Stream {
        /// The path of its request.
        std::string path;
        /// Chunks and their framing, without the head.
        std::int64_t bytesSent = 0;
        /// From its head until the client hung up; nothing while it goes on.
        std::optional<Milliseconds> lasted;
    };

    /// Runs on a thread of the server, one call at a time.
    using Handler = std::function<Reply(const Request&)>;

    LoopbackServer();
    ~LoopbackServer();

    /// Answers the paths that start with `prefix`. The longest prefix wins, a later script replaces
    /// an earlier one, and a path without a script gets 404.
    void on(const std::string& prefix, const Reply& reply);
    void handle(const std::string& prefix, Handler handler);

    std::string url(const std::string& path = "/") const;
    /// An address at which connections are refused.
    static std::string refusingUrl(const std::string& path = "/");

    /// All that has arrived, in order.
    std::vector<Request> requests() const;
    /// The streamed replies, in the order of their requests.
    std::vector<Stream> streams() const;
    /// Waits until the clients have hung up on every streamed reply, and says whether they have.
    bool streamsEnd(Milliseconds patience = 10s) const;

private:
    class Worker;
    std::unique_ptr<Worker> m_worker;
};

/// Every service of the app at the address, which ends with a slash.
Deployment deploymentAt(const std::string& url);

} // namespace virelle::test
