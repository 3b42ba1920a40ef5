#pragma once

#include "engine/base/Time.h"
#include "engine/net/Url.h"

#include <cstdint>
#include <optional>
#include <string>

namespace virelle {

struct HttpRequest {
    std::string method = "GET";
    std::string url;
    NameValuePairs headers;
    std::string body;
    /// Set it when the address, a header or the body holds a key, a token or a password. Such a
    /// request goes only over HTTPS or to loopback, and follows no redirect to another origin.
    bool carriesKeys = false;
    /// The longest silence before the request fails.
    Milliseconds timeout = 30s;
    /// The most bytes that the answer may bring, into memory or into a file. A longer answer, or
    /// one that announces more, fails like a broken connection.
    std::int64_t sizeLimit = 16 * 1024 * 1024;
};

struct HttpResponse {
    /// No complete answer came, or a download could not be stored. A 404 or a 500 is an answer.
    bool isError = false;
    /// Why not; it never quotes the address, so it may be logged.
    std::string errorMessage;
    int status = 0;
    /// With their names in lower case.
    NameValuePairs headers;
    std::string body;

    /// A complete answer with a 2xx status. For a download: the file is in place.
    bool isSuccess() const { return !isError && status / 100 == 2; }
};

struct TransferProgress {
    std::int64_t bytesTransferred = 0;
    /// Absent when the server does not say.
    std::optional<std::int64_t> bytesEstimated;
};

} // namespace virelle
