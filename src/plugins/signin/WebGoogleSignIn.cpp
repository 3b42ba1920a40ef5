#include "plugins/signin/WebGoogleSignIn.h"

#include "engine/Platform.h"
#include "engine/io/Json.h"

#include <nlohmann/json.hpp>

namespace virelle {

namespace {

std::optional<GoogleAccount> accountOf(const HttpResponse& response, const OAuthTokens& tokens) {
    const auto json = parseJson(response.body);
    const JsonView profile(json);
    const auto id = profile["sub"].text();
    if (!response.isSuccess() || !id)
        return std::nullopt;
    return GoogleAccount{.googleId = *id,
                         .displayName = profile["name"].text().value_or(""),
                         .photoUrl = profile["picture"].text(),
                         .serverAuthCode = tokens.serverCode.value_or(tokens.accessToken)};
}

} // namespace

WebGoogleSignIn::WebGoogleSignIn(Platform& platform)
    : m_platform(platform), m_flow(platform, platform.deployment.google.client) {}

void WebGoogleSignIn::signIn(const Owner& owner, OnAccount onAccount) {
    const Callback<const std::optional<GoogleAccount>&> answer(owner, std::move(onAccount));
    m_flow.authorize("openid profile", *this, [this, answer](const auto& tokens) {
        if (tokens)
            fetchProfile(*tokens, answer);
        else
            answer(std::nullopt);
    });
}

void WebGoogleSignIn::fetchProfile(const OAuthTokens& tokens, OnAccount onAccount) {
    const HttpRequest request{.url = m_platform.deployment.google.profileUrl,
                              .headers = {{"Authorization", "Bearer " + tokens.accessToken}},
                              .carriesKeys = true};
    m_platform.network.request(request, *this, [tokens, onAccount](const HttpResponse& response) {
        onAccount(accountOf(response, tokens));
    });
}

} // namespace virelle
