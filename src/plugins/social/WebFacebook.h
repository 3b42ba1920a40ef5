#pragma once

#include "plugins/signin/OAuthFlow.h"
#include "plugins/social/FacebookPlugin.h"

namespace virelle {

/// Facebook through the system browser and the graph interface. The access token is held in
/// memory only, so a session ends with the run.
class WebFacebook final : public FacebookPlugin, Owner {
public:
    WebFacebook(Platform& platform, PageByHand& pageByHand);

    bool isActive() const override;
    std::optional<std::string> getCurrentAccessToken() const override { return m_accessToken; }
    void login(const std::vector<std::string>& permissions) override;
    void loginWithToken(const std::string& accessToken) override;
    void logout() override;
    void request(const std::string& graphPath) override;
    void showDialog(DialogKind kind, const NameValuePairs& fields) override;

private:
    Platform& m_platform;
    const Deployment::Facebook& m_deployment;
    OAuthFlow m_flow;
    std::optional<std::string> m_accessToken;
};

} // namespace virelle
