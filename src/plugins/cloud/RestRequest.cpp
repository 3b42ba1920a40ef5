/*
 * Builds calls to the identity and token services as plain values, turns them into HTTP requests
 * and condenses the answers. A caller fills or receives a RestRequest, toHttp adds the body and
 * its headers, and RestReply::of sums up what came back.
 */
#include "plugins/cloud/RestRequest.h"

namespace virelle {

HttpRequest RestRequest::toHttp() const {
    HttpRequest request{.method = method,
                        .url = query.empty() ? url : withQuery(url, query),
                        .headers = headers,
                        .carriesKeys = true};
    // If both bodies are set, the JSON one is sent and the form is ignored.
    if (json) {
        request.headers.emplace_back("Accept", "application/json");
        request.headers.emplace_back("Content-Type", "application/json");
        request.body = *json;
    } else if (form) {
        request.headers.emplace_back("Content-Type", "application/x-www-form-urlencoded");
        request.body = encodeQuery(*form);
    }
    return request;
}

RestRequest RestRequest::identity(const Deployment::Identity& service, const std::string& operation,
                                  std::string json) {
    return {.method = "POST",
            .url = service.url.empty()
                       ? ""
                       : joinUrl(service.url, "identitytoolkit/v3/relyingparty/" + operation),
            .query = {{"key", service.apiKey}},
            .json = std::move(json)};
}

RestRequest RestRequest::tokenRefresh(const Deployment::Identity& service,
                                      const std::string& refreshToken) {
    // With neither json nor form set, toHttp adds no body and no content headers here.
    return {.method = "POST",
            .url = service.tokenUrl.empty() ? "" : joinUrl(service.tokenUrl, "v1/token"),
            .query = {{"grant_type", "refresh_token"},
                      {"refresh_token", refreshToken},
                      {"key", service.apiKey}}};
}

RestReply RestReply::of(const HttpResponse& response) {
    // A 404 is an error that keeps its status and body; a transport failure gives status 0 and no
    // text.
    return {.isError = !response.isSuccess(),
            .status = response.isError ? 0 : response.status,
            .response = response.isError ? std::string() : response.body};
}

} // namespace virelle
