#pragma once

#include "engine/net/Http.h"
#include "engine/system/Deployment.h"

#include <optional>

namespace virelle {

/// The one form in which the database, the identity service and its token service are reached: a
/// method, an address with its query, and a JSON or form body. Every such request carries keys or
/// tokens, so it goes only over HTTPS or to loopback.
struct RestRequest {
    std::string method = "GET";
    std::string url;
    NameValuePairs query;
    /// JSON text; sent with the JSON content headers.
    std::optional<std::string> json;
    /// A form body, when there is no JSON one.
    std::optional<NameValuePairs> form;
    NameValuePairs headers;

    HttpRequest toHttp() const;

    /// A call of the identity service: "signupNewUser", "verifyPassword"... with its JSON body.
    static RestRequest identity(const Deployment::Identity& service, const std::string& operation,
                                std::string json);
    /// The token service's renewal of a sign-in.
    static RestRequest tokenRefresh(const Deployment::Identity& service,
                                    const std::string& refreshToken);
};

/// What a service answered: a 2xx answer counts, anything else is a failure.
struct RestReply {
    bool isError = true;
    int status = 0;
    /// The body as it came; empty after a transport failure.
    std::string response;

    static RestReply of(const HttpResponse& response);
};

} // namespace virelle
