#pragma once

#include "engine/base/Signal.h"
#include "engine/net/Url.h"

#include <optional>

namespace virelle {

/// The Facebook plug-in. Whatever it is asked, it reports through its three signals.
class FacebookPlugin {
public:
    enum class SessionPhase { Login, LoginFailed, Logout };
    enum class DialogKind { Requests, Link, AppInvite };

    struct RequestEvent {
        bool isError = false;
        /// JSON text.
        std::string response;
    };

    virtual ~FacebookPlugin() = default;

    Signal<SessionPhase> sessionChanged;
    /// Says whether the dialog could be shown.
    Signal<bool> dialogEnded;
    /// Does not say which request it answers.
    Signal<const RequestEvent&> requestAnswered;

    virtual bool isActive() const = 0;
    virtual std::optional<std::string> getCurrentAccessToken() const = 0;
    virtual void login(const std::vector<std::string>& permissions) = 0;
    /// Resumes the session of a token that an earlier sign-in gave.
    virtual void loginWithToken(const std::string& accessToken) = 0;
    virtual void logout() = 0;
    virtual void request(const std::string& graphPath) = 0;
    virtual void showDialog(DialogKind kind, const NameValuePairs& fields) = 0;
};

} // namespace virelle
