/*
 * Runs an OAuth sign-in with PKCE through the browser: authorize starts a listener on loopback and
 * opens the authorization page, the redirect brings a code, and exchange trades it for tokens. If
 * no browser opens, the address is offered to the player by hand. The state, verifier and redirect
 * address belong to the current attempt and must stay unchanged between the page and the exchange.
 * Answers to the caller go through finish, which also closes the listener.
 */
#include "plugins/signin/OAuthFlow.h"

#include "engine/Platform.h"
#include "engine/Runtime.h"
#include "engine/host/QtApplication.h"
#include "engine/io/Json.h"
#include "engine/system/SecureRandom.h"
#include "plugins/signin/PageByHand.h"

#include <QCryptographicHash>
#include <QOAuthHttpServerReplyHandler>
#include <nlohmann/json.hpp>

#include <utility>

namespace virelle {

namespace {

constexpr std::size_t secretLength = 64;

/// Time enough to start a browser by hand, or to take the address to one on this device.
constexpr auto patienceByHand = 5min;

std::string challengeOf(const std::string& verifier) {
    // The S256 challenge is base64url without padding: the 32 bytes of the digest give 43
    // characters.
    return QCryptographicHash::hash(verifier, QCryptographicHash::Sha256)
        .toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals)
        .toStdString();
}

std::optional<OAuthTokens> tokensOf(const HttpResponse& response) {
    const auto json = parseJson(response.body);
    const JsonView reply(json);
    const auto accessToken = reply["access_token"].text();
    // An error status fails even if the body holds a token; server_code may be missing.
    if (!response.isSuccess() || !accessToken)
        return std::nullopt;
    return OAuthTokens{*accessToken, reply["server_code"].text()};
}

} // namespace

OAuthFlow::OAuthFlow(Platform& platform, const Deployment::OAuthClient& client,
                     PageByHand& pageByHand, std::optional<Milliseconds> patience)
    : m_platform(platform), m_client(client), m_pageByHand(pageByHand), m_patience(patience) {}

OAuthFlow::~OAuthFlow() {
    m_pageByHand.withdraw(m_attempt);
}

bool OAuthFlow::isConfigured() const {
    return isHttpsOrLoopback(m_client.authorizationUrl) && isHttpsOrLoopback(m_client.tokenUrl);
}

void OAuthFlow::authorize(const std::string& scope, const Owner& owner, OnTokens onTokens) {
    // This clears m_state, so it must come before the new state is made, and it withdraws the page
    // of the old attempt before that is reset. An earlier caller still waiting is replaced without
    // an answer.
    stopWaiting();
    m_attempt.reset();
    m_onTokens = {owner, std::move(onTokens)};
    m_state = secureRandomHex(secretLength);
    m_verifier = secureRandomHex(secretLength);
    if (!isConfigured() || !listen())
        return finish(std::nullopt);
    // Without a patience there is no time limit, unless the page has to be opened by hand.
    if (m_patience)
        timers().after(*m_patience, m_wait, [this] { finish(std::nullopt); });
    const std::string url = authorizationUrl(scope);
    m_platform.urlOpener.open(url, m_attempt, [this, url](bool isOpened) {
        if (!isOpened)
            waitForHand(url);
    });
}

bool OAuthFlow::listen() {
    ensureQtApplication();
    // Port 0 lets the system pick a free port, so the redirect address can be built only once the
    // listener is up.
    m_listener = std::make_unique<QOAuthHttpServerReplyHandler>(QHostAddress::LocalHost, 0);
    if (!m_listener->isListening())
        return false;
    m_redirectUri = "http://127.0.0.1:" + std::to_string(m_listener->port()) + "/";
    m_listener->setCallbackText("You can close this page and go back to Violin Virelle.");
    const auto onRedirect = [this](const QVariantMap& query) {
        // stopWaiting empties m_state, so a repeated redirect is ignored. The check for empty
        // matters because a redirect without a state would otherwise equal the cleared one.
        if (m_state.empty() || query["state"].toString().toStdString() != m_state)
            return;
        stopWaiting();
        m_attempt.reset();
        // The listener has yet to answer the browser, so the flow goes on once it is done.
        const std::string code = percentDecode(query["code"].toString().toStdString());
        timers().after(0ms, m_attempt, [this, code] { exchange(code); });
    };
    QObject::connect(m_listener.get(), &QAbstractOAuthReplyHandler::callbackReceived, onRedirect);
    return true;
}

std::string OAuthFlow::authorizationUrl(const std::string& scope) const {
    return withQuery(m_client.authorizationUrl, {{"response_type", "code"},
                                                 {"client_id", m_client.clientId},
                                                 {"redirect_uri", m_redirectUri},
                                                 {"scope", scope},
                                                 {"state", m_state},
                                                 {"code_challenge", challengeOf(m_verifier)},
                                                 {"code_challenge_method", "S256"}});
}

// However late the desktop says that no app took the page, the player may yet open it by hand.
void OAuthFlow::waitForHand(const std::string& url) {
    // An attempt that has already finished has no callback left, so no page is offered.
    if (!m_onTokens)
        return finish(std::nullopt);
    // The five minutes count from now and replace whatever was left of the first patience.
    m_wait.reset();
    timers().after(patienceByHand, m_wait, [this] { finish(std::nullopt); });
    m_pageByHand.offer({.url = url, .patience = patienceByHand}, m_attempt,
                       {m_attempt, [this] { abandon(); }});
}

void OAuthFlow::stopWaiting() {
    // With no state, further redirects are ignored; m_onTokens stays, so the exchange can still
    // answer.
    m_state.clear();
    m_wait.reset();
    m_pageByHand.withdraw(m_attempt);
}

void OAuthFlow::exchange(const std::string& code) {
    // A refused authorization redirects with an error instead of a code, which arrives here as
    // empty text.
    if (code.empty() || !m_onTokens) {
        finish(std::nullopt);
        return;
    }
    // The token service compares redirect_uri with the one sent to the page, and hashes the
    // verifier to match the challenge.
    NameValuePairs form{{"grant_type", "authorization_code"},
                        {"code", code},
                        {"client_id", m_client.clientId},
                        {"redirect_uri", m_redirectUri},
                        {"code_verifier", m_verifier}};
    if (!m_client.clientSecret.empty())
        form.emplace_back("client_secret", m_client.clientSecret);
    const HttpRequest request{.method = "POST",
                              .url = m_client.tokenUrl,
                              .headers = {{"Content-Type", "application/x-www-form-urlencoded"}},
                              .body = encodeQuery(form),
                              .carriesKeys = true};
    m_platform.network.request(
        request, m_attempt, [this](const HttpResponse& response) { finish(tokensOf(response)); });
}

void OAuthFlow::finish(const std::optional<OAuthTokens>& tokens) {
    stopWaiting();
    if (m_listener)
        m_listener->close();
    // The callback is taken out before it is called, so it can start a new authorize without
    // losing the callback set there.
    std::exchange(m_onTokens, {})(tokens);
}

void OAuthFlow::abandon() {
    m_attempt.reset();
    // Cleared first, so that finish tidies up without answering the caller.
    m_onTokens = {};
    finish(std::nullopt);
}

} // namespace virelle
