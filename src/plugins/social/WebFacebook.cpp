#include "plugins/social/WebFacebook.h"

#include "engine/Platform.h"
#include "engine/io/Json.h"
#include "engine/io/Text.h"

#include <nlohmann/json.hpp>

namespace virelle {

namespace {

/// The event for a request that the social network never answered in its own words.
FacebookPlugin::RequestEvent noAnswer() {
    return {.isError = true, .response = "{}"};
}

} // namespace

WebFacebook::WebFacebook(Platform& platform, PageByHand& pageByHand)
    : m_platform(platform), m_deployment(platform.deployment.facebook),
      m_flow(platform, m_deployment.client, pageByHand) {}

bool WebFacebook::isActive() const {
    return m_flow.isConfigured();
}

void WebFacebook::login(const std::vector<std::string>& permissions) {
    m_flow.authorize(join(permissions, ","), *this, [this](const auto& tokens) {
        if (tokens)
            m_accessToken = tokens->accessToken;
        sessionChanged.emit(tokens ? SessionPhase::Login : SessionPhase::LoginFailed);
    });
}

// The graph interface tells whether the token is still good the first time it is used.
void WebFacebook::loginWithToken(const std::string& accessToken) {
    m_accessToken = accessToken;
    sessionChanged.emit(SessionPhase::Login);
}

void WebFacebook::logout() {
    m_accessToken.reset();
    sessionChanged.emit(SessionPhase::Logout);
}

void WebFacebook::request(const std::string& graphPath) {
    if (!m_accessToken) {
        requestAnswered.emit(noAnswer());
        return;
    }
    const HttpRequest request{.url = joinUrl(m_deployment.graphUrl, graphPath),
                              .headers = {{"Authorization", "Bearer " + *m_accessToken}},
                              .carriesKeys = true};
    m_platform.network.request(request, *this, [this](const HttpResponse& response) {
        constexpr int unauthorized = 401;
        if (response.status == unauthorized)
            m_accessToken.reset();
        const bool isAnswered = parseJson(response.body).has_value();
        requestAnswered.emit(isAnswered ? RequestEvent{!response.isSuccess(), response.body}
                                        : noAnswer());
    });
}

// The browser never says what became of a dialog, so for the app it ends once it is open.
void WebFacebook::showDialog(DialogKind kind, const NameValuePairs& fields) {
    NameValuePairs query{{"app_id", m_deployment.client.clientId}};
    query.insert(query.end(), fields.begin(), fields.end());
    const auto url =
        joinUrl(m_deployment.dialogUrl, kind == DialogKind::Link ? "feed" : "apprequests");
    if (!isWebUrl(url)) {
        dialogEnded.emit(false);
        return;
    }
    m_platform.urlOpener.open(withQuery(url, query), *this,
                              [this](bool isOpened) { dialogEnded.emit(isOpened); });
}

} // namespace virelle
