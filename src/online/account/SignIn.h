#pragma once

#include "online/account/FriendRecords.h"
#include "online/account/LoginCallbacks.h"
#include "online/account/UserData.h"

namespace virelle {

class AccountSync;
class GoogleSignIn;

/// Signs the player in with a provider, signs in to the backend with that account, which makes its
/// user the first time, and makes it the local record. The backend's session goes to the
/// credential storage. A new sign-in drops one that is still under way.
///
/// Another account replaces the record whole. The record's own account, signed in again after its
/// session was gone, keeps the progress that the record gained meanwhile.
class SignIn : Owner {
public:
    SignIn(const BackendContext& context, GoogleSignIn& google, FacebookV4Manager& facebook,
           AccountSync& accountSync);

    void loginGoogle(const LoginCallbacks& callbacks);
    void loginFacebook(const LoginCallbacks& callbacks);
    void quickLogin();

private:
    void beginAttempt(const LoginCallbacks& callbacks);
    void giveUpGoogle();
    void continueWithFacebook(const std::string& providerToken);
    /// `authData` holds the provider's id and credential, which the backend checks with it.
    void signUpAndLoginToParse(const UserProfile& profile, const Json& authData);
    void enterExistingUser(const UserData& fields, const std::string& uid, JsonView stored);
    void onParseLoggedIn(UserData fields, const std::string& uid);
    void quickLoginFacebook();
    void fail();

    BackendContext m_context;
    GoogleSignIn& m_google;
    FacebookV4Manager& m_facebook;
    AccountSync& m_accountSync;
    FriendRecords m_friendRecords;
    LoginCallbacks m_pending;
    /// Owns every step of the sign-in under way.
    Scope m_attempt;
};

} // namespace virelle
