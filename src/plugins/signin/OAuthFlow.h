#pragma once

#include "engine/base/Callback.h"
#include "engine/base/Time.h"
#include "engine/system/Deployment.h"

#include <memory>

class QOAuthHttpServerReplyHandler;

namespace virelle {

class PageByHand;
struct HttpResponse;
struct Platform;

struct OAuthTokens {
    std::string accessToken;
    /// A one-time code for the app's server, from providers that hand one out.
    std::optional<std::string> serverCode;
};

/// OAuth 2 for a native app: the provider's page opens in the system browser and sends its code
/// to a listener on loopback; `state` ties the answer to the request, and PKCE the code to us.
class OAuthFlow {
public:
    using OnTokens = std::function<void(const std::optional<OAuthTokens>&)>;

    /// A closed browser tab tells us nothing. With `patience` the wait for it fails after that
    /// long; without, it goes on unnoticed. A page that no app opened is offered on `pageByHand`
    /// and waits a few minutes for the player to open it by hand.
    OAuthFlow(Platform& platform, const Deployment::OAuthClient& client, PageByHand& pageByHand,
              std::optional<Milliseconds> patience = {});
    ~OAuthFlow();

    bool isConfigured() const;

    /// Answers with nothing when the player declines or anything fails.
    /// A flow that is still under way is abandoned without an answer.
    void authorize(const std::string& scope, const Owner& owner, OnTokens onTokens);
    /// Ends the flow under way at once, without an answer; its listener closes.
    void abandon();

private:
    bool listen();
    std::string authorizationUrl(const std::string& scope) const;
    void waitForHand(const std::string& url);
    /// The listener takes no more answers, and the page no longer waits.
    void stopWaiting();
    void exchange(const std::string& code);
    void finish(const std::optional<OAuthTokens>& tokens);

    Platform& m_platform;
    const Deployment::OAuthClient& m_client;
    PageByHand& m_pageByHand;
    std::optional<Milliseconds> m_patience;
    std::unique_ptr<QOAuthHttpServerReplyHandler> m_listener;
    std::string m_redirectUri;
    std::string m_state;
    std::string m_verifier;
    Callback<const std::optional<OAuthTokens>&> m_onTokens;
    Scope m_attempt;
    /// The time-out of the wait for the page to come back.
    Scope m_wait;
};

} // namespace virelle
