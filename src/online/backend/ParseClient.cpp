/*
 * Builds the backend's REST requests and hands back their decoded replies. The calls choose a
 * server and a path and end in `send`, which checks the origin, adds the keys and the session, and
 * passes the response on. Two pieces of state steer them: `m_baseUrl`, which a probe may change,
 * and the failure count, which may start a probe. Sign-ins use neither: they take their address
 * from the settings.
 */
#include "online/backend/ParseClient.h"

#include "core/settings/SettingValues.h"
#include "engine/Platform.h"
#include "engine/Runtime.h"
#include "online/backend/Session.h"

#include <nlohmann/json.hpp>

namespace virelle {

namespace {

constexpr int failuresBeforeFallBack = 3;
/// Parse's error for a session that has expired or been revoked, or that it never made.
constexpr int invalidSessionToken = 209;

/// Whether the backend refused the session that a request carried, rather than the request: only
/// Parse's own error for the session says so. A refusal of the app's keys, a rule's refusal of one
/// request, a limit or an absent backend fails that request alone, and the session stays.
bool refusesSession(const HttpResponse& response) {
    // The body counts only under an error status: code 209 with status 400 ends the session, the
    // same body with status 200 does not.
    if (response.isError || response.status < 400)
        return false;
    return JsonView(parseJson(response.body))["code"].integer() == invalidSessionToken;
}

std::string rowPath(const std::string& className, const std::string& objectId) {
    return "classes/" + className + "/" + percentEncode(objectId);
}

// Decodes the body whatever the status, so an error reply reaches the caller as well. The decoded
// document is a temporary that ends with the call: a receiver must copy what it wants to keep.
auto decodingFor(const Owner& owner, ParseClient::OnReply onReply) {
    return [answer = Callback<JsonView>(owner, std::move(onReply))](const HttpResponse& response) {
        answer(parseJson(response.body));
    };
}

} // namespace

ParseClient::ParseClient(Platform& platform, const SettingValues& settings, Session& session)
    : m_platform(platform), m_settings(settings), m_session(session),
      m_baseUrl(platform.deployment.backend.url) {}

void ParseClient::init() {
    if (m_settings.parseServerUrl)
        setupBaseUrlSafely(*m_settings.parseServerUrl);
}

void ParseClient::setupBaseUrlSafely(const std::string& candidate, Callback<bool> onDone) {
    // The address in use is not probed again, and `onDone` runs inside this call. On the other
    // paths it runs later.
    if (candidate == m_baseUrl) {
        onDone(true);
        return;
    }
    // Whoever controls the remote configuration would otherwise get the keys and the sessions.
    if (!isDeploymentOrigin(candidate)) {
        m_platform.log.warning("Backend: the remote address is not one of the deployment's");
        timers().after(0ms, *this, [onDone] { onDone(false); });
        return;
    }
    send(serverAt(candidate), "POST", "functions/checkServerAlive", {},
         [this, candidate, previous = m_baseUrl, onDone](const HttpResponse& response) {
             // Adoption depends on `isError` alone, not on the status.
             m_baseUrl = response.isError ? previous : candidate;
             onDone(!response.isError);
         });
}

void ParseClient::doInCloud(const std::string& function, const Json& parameters, const Owner& owner,
                            OnReply onResult) {
    const Callback<JsonView> answer(owner, std::move(onResult));
    send(serverAt(m_baseUrl), "POST", "functions/" + function, parameters,
         [this, answer](const HttpResponse& response) {
             const auto reply = parseJson(response.body);
             answer(JsonView(reply)["result"]);
             // Only cloud functions called through here count. Row requests, sign-ins and the
             // probe itself go straight to `send` and leave the count alone. The caller has its
             // answer before a fallback probe can start.
             if (response.isError)
                 countFailure();
         });
}

void ParseClient::doInCloud(const std::string& function, const Json& parameters) {
    // Nobody hears the result, but a failure still counts towards the fallback.
    doInCloud(function, parameters, *this, {});
}

void ParseClient::readData(const std::string& className, const Owner& owner, OnReply onReply) {
    send(serverAt(m_baseUrl), "GET", "classes/" + className, {},
         decodingFor(owner, std::move(onReply)));
}

void ParseClient::createData(const std::string& className, const Json& fields, const Owner& owner,
                             OnReply onReply) {
    send(serverAt(m_baseUrl), "POST", "classes/" + className, fields,
         decodingFor(owner, std::move(onReply)));
}

void ParseClient::updateData(const std::string& className, const std::string& objectId,
                             const Json& fields) {
    // Without a callback a failed write goes unreported, though a refused session still signs the
    // player out.
    send(serverAt(m_baseUrl), "PUT", rowPath(className, objectId), fields);
}

void ParseClient::deleteData(const std::string& className, const std::string& objectId) {
    send(serverAt(m_baseUrl), "DELETE", rowPath(className, objectId), {});
}

void ParseClient::signUp(const Json& fields, const Owner& owner, OnSignUp onReply) {
    const Deployment& deployment = m_platform.deployment;
    std::string url = m_settings.parseServerUrl.value_or(deployment.backend.url);
    if (!isDeploymentOrigin(url))
        url = deployment.backend.url;
    // The hosted backend has keys of its own, used only when the whole address matches; any other
    // address gets the keys that `serverAt` fills in.
    const bool isHosted = url == deployment.hostedBackend.url;
    send(
        isHosted ? deployment.hostedBackend : serverAt(url), "POST", "users", fields,
        [answer = Callback<int, JsonView>(owner, std::move(onReply))](const HttpResponse& reply) {
            // Status 0 marks a failed request, so it cannot be taken for the 200 or 201 that tell
            // a known user from a new one.
            answer(reply.isError ? 0 : reply.status, parseJson(reply.body));
        },
        false);
}

Deployment::Backend ParseClient::serverAt(const std::string& url) const {
    Deployment::Backend server = m_platform.deployment.backend;
    server.url = url;
    return server;
}

bool ParseClient::isDeploymentOrigin(const std::string& url) const {
    const Deployment& deployment = m_platform.deployment;
    return isSameOrigin(url, deployment.backend.url) ||
           isSameOrigin(url, deployment.hostedBackend.url);
}

NameValuePairs ParseClient::headersFor(const Deployment::Backend& server, const std::string& method,
                                       const std::optional<std::string>& session) const {
    NameValuePairs headers{{"X-Parse-Application-Id", server.applicationId},
                           {"X-Parse-REST-API-Key", server.restKey}};
    if (session)
        headers.emplace_back("X-Parse-Session-Token", *session);
    // A key that the deployment leaves empty loses its header instead of being sent blank.
    std::erase_if(headers, [](const auto& header) { return header.second.empty(); });
    if (method == "PUT" || method == "POST")
        headers.emplace_back("Content-Type", "application/json");
    return headers;
}

void ParseClient::send(const Deployment::Backend& server, const std::string& method,
                       const std::string& path, const Json& body, OnResponse onResponse,
                       bool carriesSession) {
    // Every request passes this check, whichever call built its address. The failure is reported
    // through a timer because callers rely on never being called back from inside their own
    // request.
    if (m_platform.deployment.backend.url.empty() || !isDeploymentOrigin(server.url)) {
        if (onResponse)
            timers().after(0ms, *this, [onResponse] { onResponse({.isError = true}); });
        return;
    }
    m_platform.log.debug("Backend: " + method + " " + path);
    // This is a copy, and the handler names it when the session is refused. If a request leaves
    // with token A and the player signs in with B before the refusal arrives, `refuse` gets A,
    // finds B in place and keeps it.
    const auto session = carriesSession ? m_session.token() : std::nullopt;
    m_platform.network.request(
        {.method = method,
         .url = server.url + path,
         .headers = headersFor(server, method, session),
         .body = body.is_null() ? "" : toJsonText(body),
         .carriesKeys = true},
        *this, [this, session, onResponse = std::move(onResponse)](const HttpResponse& response) {
            // The player is shown signed out before whoever asked hears of the failure.
            if (session && refusesSession(response)) {
                m_platform.log.warning("Backend: the session has been refused; signed out");
                m_session.refuse(*session);
            }
            if (onResponse)
                onResponse(response);
        });
}

void ParseClient::countFailure() {
    // Successes do not reset the count, and the test is for equality: failures 1 and 2 do nothing,
    // 3 starts the probe, 4 and later do nothing. If the deployment's address is already in use,
    // the third has no effect either.
    if (++m_failedCalls == failuresBeforeFallBack)
        setupBaseUrlSafely(m_platform.deployment.backend.url);
}

} // namespace virelle
