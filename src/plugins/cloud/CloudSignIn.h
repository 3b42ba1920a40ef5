#pragma once

#include "engine/base/Callback.h"
#include "engine/io/Json.h"
#include "plugins/cloud/RestRequest.h"

namespace virelle {

class GoogleSignIn;
class IdentitySession;
struct Platform;

/// How a sign-in of the cloud services ended.
struct CloudSignInAnswer {
    bool isError = false;
    /// The identity account's id, after an e-mail or guest sign-in.
    std::optional<std::string> firebaseId;
    /// Google's one-time code for the app's server, after a Google sign-in. Never logged.
    std::optional<std::string> serverAuthCode;
};

/// The cloud services' own sign-ins: Google through the browser, e-mail and password or a guest
/// account through the identity service, which starts the player's identity session.
class CloudSignIn : Owner {
public:
    using OnAnswer = std::function<void(const CloudSignInAnswer&)>;

    CloudSignIn(Platform& platform, GoogleSignIn& google, IdentitySession& session);

    void loginGoogle(const Owner& owner, OnAnswer onAnswer);
    /// Google keeps no session of ours, so there is nothing to end but a sign-in under way.
    void logoutGoogle();
    void loginWithEmail(const std::string& email, const std::string& password, const Owner& owner,
                        OnAnswer onAnswer);
    /// Makes the account and names it.
    void createUserWithEmailPassword(const std::string& email, const std::string& password,
                                     const std::string& displayName, const Owner& owner,
                                     OnAnswer onAnswer);
    void authFirebaseAnonymously(const Owner& owner, OnAnswer onAnswer);

private:
    using Answer = Callback<const CloudSignInAnswer&>;

    using OnReply = std::function<void(const std::optional<Json>& reply)>;

    void call(const std::string& operation, const std::string& json, OnReply onReply);
    /// A sign-in's call: its session starts, and the answer names the account.
    void signIn(const std::string& operation, const std::string& json,
                std::function<void(const std::optional<std::string>& localId)> onAccount);

    Platform& m_platform;
    GoogleSignIn& m_google;
    IdentitySession& m_session;
    Scope m_googleAttempt;
};

} // namespace virelle
