#pragma once

#include "plugins/signin/GoogleSignIn.h"
#include "plugins/signin/OAuthFlow.h"

namespace virelle {

/// Signs in through the system browser, then asks the provider for the profile.
class WebGoogleSignIn final : public GoogleSignIn {
public:
    WebGoogleSignIn(Platform& platform, PageByHand& pageByHand);

    void signIn(const Owner& owner, OnAccount onAccount) override;
    void cancel() override { m_flow.abandon(); }

private:
    void fetchProfile(const OAuthTokens& tokens, const Owner& owner, OnAccount onAccount);

    Platform& m_platform;
    OAuthFlow m_flow;
};

} // namespace virelle
