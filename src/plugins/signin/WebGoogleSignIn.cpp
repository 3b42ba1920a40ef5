/*
 * Signing in runs in two steps: the flow brings back tokens by way of the browser, then the access
 * token authorises one request for the profile, whose JSON becomes the account. The caller is
 * handed nothing when either step fails.
 */
#include "plugins/signin/WebGoogleSignIn.h"

#include "engine/Platform.h"
#include "engine/io/Json.h"

#include <nlohmann/json.hpp>

namespace virelle {

namespace {

/// Long enough for a password and a second factor. The app shows that it waits, so the wait ends.
constexpr auto patience = 5min;

std::optional<GoogleAccount> accountOf(const HttpResponse& response, const OAuthTokens& tokens) {
    const auto json = parseJson(response.body);
    const JsonView profile(json);
    const auto id = profile["sub"].text();
    // An account needs both a success status and a `sub` text. A missing name merely becomes
    // empty, and a missing picture stays unset.
    if (!response.isSuccess() || !id)
        return std::nullopt;
    // If no one-time code came with the tokens, the access token takes its place.
    return GoogleAccount{.googleId = *id,
                         .displayName = profile["name"].text().value_or(""),
                         .photoUrl = profile["picture"].text(),
                         .serverAuthCode = tokens.serverCode.value_or(tokens.accessToken)};
}

} // namespace

WebGoogleSignIn::WebGoogleSignIn(Platform& platform, PageByHand& pageByHand)
    : m_platform(platform),
      m_flow(platform, platform.deployment.google.client, pageByHand, patience) {}

void WebGoogleSignIn::signIn(const Owner& owner, OnAccount onAccount) {
    // `owner` is held by reference and used again for the profile request, so it has to outlive
    // the browser step.
    m_flow.authorize("openid profile", owner, [this, &owner, onAccount](const auto& tokens) {
        if (tokens)
            fetchProfile(*tokens, owner, onAccount);
        else
            onAccount(std::nullopt);
    });
}

void WebGoogleSignIn::fetchProfile(const OAuthTokens& tokens, const Owner& owner,
                                   OnAccount onAccount) {
    const HttpRequest request{.url = m_platform.deployment.google.profileUrl,
                              .headers = {{"Authorization", "Bearer " + tokens.accessToken}},
                              .carriesKeys = true};
    // `tokens` is captured by copy, because the reference need not last until the answer arrives.
    m_platform.network.request(request, owner, [tokens, onAccount](const HttpResponse& response) {
        onAccount(accountOf(response, tokens));
    });
}

} // namespace virelle
