#pragma once

#include "plugins/social/FacebookPlugin.h"

namespace virelle {

/// A social network in which the fixture's user is always logged in. It answers at once.
class SimulatedFacebook final : public FacebookPlugin {
public:
    bool isActive() const override { return true; }
    std::optional<std::string> getCurrentAccessToken() const override { return ""; }
    void login(const std::vector<std::string>&) override {
        sessionChanged.emit(SessionPhase::Login);
    }
    void loginWithToken(const std::string&) override { sessionChanged.emit(SessionPhase::Login); }
    void logout() override {}
    void request(const std::string& graphPath) override;
    void showDialog(DialogKind, const NameValuePairs&) override { dialogEnded.emit(false); }
};

} // namespace virelle
