#pragma once

#include "engine/io/Json.h"
#include "online/account/LoginCallbacks.h"
#include "online/firebase/IdentityContext.h"

namespace virelle {

class Auth;
class CloudSignIn;
class FacebookV4Manager;
class IdentitySync;
enum class Provider;
struct AccountInfo;
struct AuthAnswer;
struct CloudSignInAnswer;

/// What an e-mail sign-in is given.
struct EmailSignIn {
    LoginCallbacks callbacks;
    std::string email;
    std::string password;
    std::string displayName;
};

/// The identity-era sign-ins: Google, Facebook, e-mail and guest, the quick sign-in of a returning
/// player, and sign-out. Every full sign-in shows the activity indicator; the quick ones do not.
/// Provider tokens, Google's code and the password stay in the credential storage.
class IdentitySignIn : Owner {
public:
    /// `auth` gives the identity client, which is loaded on first use.
    IdentitySignIn(const IdentityContext& context, std::function<Auth&()> auth, CloudSignIn& cloud,
                   FacebookV4Manager& facebook, IdentitySync& sync);

    void loginGoogle(const LoginCallbacks& callbacks = {});
    void loginFacebook(const LoginCallbacks& callbacks = {});
    void loginWithEmail(const EmailSignIn& signIn);
    void createUserWithEmailPassword(const EmailSignIn& signIn);
    void signInAnonymous(Callback<> onSignedIn = {});
    /// By the provider of the record.
    void quickLogin(Callback<> onSignedIn = {});
    void quickLoginGoogle(Callback<> onSignedIn);
    void quickLoginFacebook(Callback<> onSignedIn);
    void signOut();
    void logoutFirebase();

private:
    using OnToken = std::function<void(const std::optional<std::string>&)>;

    bool isSimulator() const;
    Json fixtures() const;
    void completeWithFixture(Provider provider);
    void begin(const LoginCallbacks& callbacks);
    void fail();
    void exchangeCode(const std::string& code, OnToken onToken);
    void onSocialSignIn(const AuthAnswer& answer, Provider provider);
    void offerOtherProvider(Provider provider);
    void completeSocialSignIn(const AccountInfo& account, Provider provider);
    void onEmailSignIn(const CloudSignInAnswer& answer, const EmailSignIn& signIn);
    void completeQuickLogin(Provider provider, const Callback<>& onSignedIn);
    void quickLoginWithToken(Provider provider, const Callback<>& onSignedIn);

    IdentityContext m_context;
    std::function<Auth&()> m_auth;
    CloudSignIn& m_cloud;
    FacebookV4Manager& m_facebook;
    IdentitySync& m_sync;
};

} // namespace virelle
