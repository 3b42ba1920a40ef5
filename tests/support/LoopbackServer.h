#pragma once

#include "engine/net/Url.h"

#include <functional>
#include <map>
#include <memory>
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
    };

    struct Reply {
        int status = 200;
        NameValuePairs headers;
        std::string body;
        Fault fault = Fault::None;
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

private:
    class Worker;
    std::unique_ptr<Worker> m_worker;
};

} // namespace virelle::test
