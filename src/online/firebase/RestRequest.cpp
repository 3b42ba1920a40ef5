/*
 * Converts a REST request to HTTP and the response back to a reply.
 */
#include "online/firebase/RestRequest.h"

namespace virelle {

HttpRequest RestRequest::toHttp() const {
    HttpRequest request{.method = method,
                        .url = query.empty() ? url : withQuery(url, query),
                        .headers = headers,
                        .carriesKeys = true};
    // JSON wins when both bodies are set; with neither, no body or content type is added.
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

RestReply RestReply::of(const HttpResponse& response) {
    // After a response.isError the status is 0 and the text empty; other failures keep both.
    return {.isError = !response.isSuccess(),
            .status = response.isError ? 0 : response.status,
            .response = response.isError ? std::string() : response.body};
}

} // namespace virelle
