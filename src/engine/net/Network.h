#pragma once

#include "engine/base/Callback.h"
#include "engine/io/Files.h"
#include "engine/net/Http.h"

#include <memory>

namespace virelle {

/// Names a request for cancelling. A default one names none.
enum class RequestId : std::uint64_t {};

/// HTTP and HTTPS. Each request is answered exactly once, and never from inside the call that
/// starts it, unless it is cancelled or its owner goes first.
///
///     network.request({.url = url}, *this, [this](const HttpResponse& response) { ... });
class Network {
public:
    using OnResponse = std::function<void(const HttpResponse&)>;
    using OnProgress = std::function<void(const TransferProgress&)>;

    Network();
    ~Network();

    RequestId request(const HttpRequest& request, const Owner& owner, OnResponse onResponse);

    /// Fetches into a file, making its folder. The file appears only when a 2xx answer has arrived
    /// whole; anything else leaves what was there.
    RequestId download(const HttpRequest& request, const Path& target, const Owner& owner,
                       OnResponse onResponse, OnProgress onProgress = {});

    /// Sends a file as the request's body.
    RequestId upload(HttpRequest request, const Path& source, const Owner& owner,
                     OnResponse onResponse, OnProgress onProgress = {});

    void cancel(RequestId id);
    bool isIdle() const;

    /// For running without an event loop, before each frame: gives the requests under way up to
    /// two real seconds, once each, and delivers what has arrived in the order of asking.
    /// `elapsed` is the app's time since the last call, which counts towards each request's
    /// silence and deadline.
    void pump(Milliseconds elapsed = {});

private:
    class Transfers;

    Transfers& transfers();

    std::unique_ptr<Transfers> m_transfers;
};

} // namespace virelle
