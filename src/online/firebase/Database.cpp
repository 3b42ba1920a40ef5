#include "online/firebase/Database.h"

#include "engine/net/Network.h"
#include "plugins/cloud/IdentitySession.h"

#include <nlohmann/json.hpp>

namespace virelle {

Database::Database(Network& network, const Deployment::Database& settings, IdentitySession& session)
    : m_network(network), m_settings(settings), m_session(session) {}

void Database::getData(const DatabasePath& path, const Owner& owner, OnReply onReply) {
    send({}, path, true, owner, std::move(onReply));
}

void Database::getFilterData(const DatabasePath& path, const NameValuePairs& query,
                             const Owner& owner, OnReply onReply) {
    send({.query = query}, path, true, owner, std::move(onReply));
}

void Database::getPublicData(const DatabasePath& path, const NameValuePairs& query,
                             const Owner& owner, OnReply onReply) {
    send({.query = query}, path, false, owner, std::move(onReply));
}

void Database::setData(const DatabasePath& path, const Json& value, const Owner& owner,
                       OnReply onReply) {
    send({.method = "PUT", .json = toJsonText(value)}, path, true, owner, std::move(onReply));
}

void Database::updateData(const DatabasePath& path, const Json& value, const Owner& owner,
                          OnReply onReply) {
    send({.method = "POST",
          .json = toJsonText(value),
          .headers = {{"X-HTTP-Method-Override", "PATCH"}}},
         path, true, owner, std::move(onReply));
}

void Database::removeData(const DatabasePath& path, const Owner& owner, OnReply onReply) {
    send({.method = "DELETE"}, path, true, owner, std::move(onReply));
}

std::optional<Json> Database::valueOf(const RestReply& reply) {
    if (reply.isError)
        return std::nullopt;
    auto value = parseJson(reply.response);
    if (value && value->is_null())
        return std::nullopt;
    return value;
}

void Database::send(RestRequest request, const DatabasePath& path, bool withAuth,
                    const Owner& owner, OnReply onReply) {
    request.url = m_settings.url.empty() ? "" : joinUrl(m_settings.url, path.encoded() + ".json");
    Callback<const RestReply&> answer(owner, std::move(onReply));
    if (!withAuth)
        return dispatch(request, answer);
    if (!m_secret.empty()) {
        request.query.emplace_back("auth", m_secret);
        return dispatch(request, answer);
    }
    sendSigned(request, answer, false);
}

void Database::sendSigned(const RestRequest& request, Callback<const RestReply&> answer,
                          bool isRetry) {
    // Without a token, or when it cannot be renewed, what anybody may do still works.
    m_session.idToken(*this, [=, this](const std::optional<std::string>& idToken) {
        RestRequest signedRequest = request;
        if (idToken)
            signedRequest.query.emplace_back("auth", *idToken);
        dispatch(signedRequest, [=, this](const RestReply& reply) {
            if (reply.status != 401 || !idToken || isRetry)
                return answer(reply);
            m_session.refused(*idToken);
            sendSigned(request, answer, true);
        });
    });
}

void Database::dispatch(const RestRequest& request, std::function<void(const RestReply&)> onReply) {
    m_network.request(request.toHttp(), *this, [onReply](const HttpResponse& response) {
        RestReply reply = RestReply::of(response);
        // Whatever answers with something other than JSON is not this database.
        if (!reply.isError && !parseJson(reply.response))
            reply.isError = true;
        onReply(reply);
    });
}

} // namespace virelle
