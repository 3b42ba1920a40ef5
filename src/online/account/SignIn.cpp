#include "online/account/SignIn.h"

#include "core/Core.h"
#include "core/ErrorGuard.h"
#include "core/language/Localizer.h"
#include "engine/io/Encoding.h"
#include "engine/system/SecureRandom.h"
#include "online/account/AccountSync.h"
#include "online/account/User.h"
#include "online/backend/ParseClient.h"
#include "online/backend/Wire.h"
#include "plugins/Plugins.h"
#include "plugins/push/PushNotifications.h"
#include "plugins/signin/GoogleSignIn.h"
#include "ui/dialog/Dialog.h"

namespace virelle {

namespace {

/// The backend wants a password for each user. Nobody ever signs in with it, so it is not kept.
Json withNewPassword(const UserData& fields) {
    constexpr std::size_t passwordLength = 32;
    Json json = fields.toJson();
    json["password"] = secureRandomHex(passwordLength);
    return json;
}

} // namespace

SignIn::SignIn(const BackendContext& context, GoogleSignIn& google, FacebookV4Manager& facebook,
               AccountSync& accountSync)
    : m_context(context), m_google(google), m_facebook(facebook), m_accountSync(accountSync),
      m_friendRecords(context, facebook) {}

void SignIn::loginGoogle(const LoginCallbacks& callbacks) {
    beginAttempt(callbacks);
    // A closed browser tab tells us nothing, so the player needs a way out of the wait.
    m_context.dialog.showActivityIndicator("Please wait...",
                                           {*this, [this] { m_attempt.reset(); }});
    m_google.signIn(m_attempt, [this](const std::optional<GoogleAccount>& account) {
        if (!account)
            return fail();
        signUpAndLoginToParse({.providerId = Provider::Google,
                               .googleId = account->googleId,
                               .displayName = account->displayName,
                               .photoUrl = account->photoUrl},
                              account->serverAuthCode);
    });
}

void SignIn::loginFacebook(const LoginCallbacks& callbacks) {
    beginAttempt(callbacks);
    m_facebook.login(m_attempt, [this](const std::optional<std::string>& token) {
        if (token)
            continueWithFacebook(*token);
        else
            fail();
    });
}

void SignIn::beginAttempt(const LoginCallbacks& callbacks) {
    m_attempt.reset();
    m_pending = callbacks;
}

void SignIn::continueWithFacebook(const std::string& providerToken) {
    m_friendRecords.refresh();
    m_facebook.getMyInfo(m_attempt, [this, providerToken](const std::optional<FacebookPerson>& me) {
        if (!me)
            return fail();
        signUpAndLoginToParse(
            {.providerId = Provider::Facebook, .facebookId = me->id, .displayName = me->name},
            providerToken);
    });
}

void SignIn::signUpAndLoginToParse(const UserProfile& profile, const std::string& providerToken) {
    UserData fields{profile};
    fields.username = md5Hex(profile.facebookId ? *profile.facebookId : profile.googleId.value());
    Json lookup{{"providerToken", providerToken}};
    setIfPresent(lookup, "facebookId", profile.facebookId);
    setIfPresent(lookup, "googleId", profile.googleId);
    m_context.client.doInCloud("checkUserExist", lookup, m_attempt,
                               [this, fields, providerToken](JsonView stored) {
                                   if (const auto uid = stored["objectId"].text())
                                       enterExistingUser(fields, *uid, stored);
                                   else
                                       createNewUser(fields, providerToken);
                               });
}

void SignIn::createNewUser(const UserData& fields, const std::string& providerToken) {
    Json body = withNewPassword(fields);
    body["providerToken"] = providerToken;
    m_context.client.signUp(body, m_attempt, [this, fields](JsonView reply) {
        const auto uid = reply["objectId"].text();
        if (!uid)
            return fail();
        onParseLoggedIn(fields, *uid);
    });
}

void SignIn::enterExistingUser(const UserData& fields, const std::string& uid, JsonView stored) {
    if (stored["username"].text() != fields.username)
        m_context.client.updateData("_User", uid, withNewPassword(fields));
    else if (stored["displayName"].text().value_or("") != fields.displayName)
        m_context.client.updateData("_User", uid, {{"displayName", fields.displayName}});
    const Callback<> onSynced = std::exchange(m_pending.getInfoCallback, {});
    onParseLoggedIn(fields, uid);
    m_accountSync.getAllUserInfo(onSynced);
}

void SignIn::onParseLoggedIn(UserData fields, const std::string& uid) {
    Core& core = m_context.core;
    fields.uid = uid;
    fields.userLang = core.localizer.getLanguage();
    m_context.user.userData = std::move(fields);
    m_context.user.saveUserData();
    m_context.dialog.hideActivityIndicator();
    std::exchange(m_pending.loginCallback, {})();
    core.guard.run("OneSignal", "SendTag", [&] { core.plugins.push.sendTag("uid", uid); });
}

void SignIn::quickLogin() {
    if (m_context.user.isFacebookUser())
        quickLoginFacebook();
    else if (m_context.user.isGoogleUser())
        m_accountSync.getAllUserInfo();
}

void SignIn::quickLoginFacebook() {
    m_facebook.getMyInfo(*this, [this](const std::optional<FacebookPerson>& me) {
        if (me)
            m_context.user.userData.displayName = me->name;
    });
    m_friendRecords.refresh();
}

void SignIn::fail() {
    m_context.dialog.hideActivityIndicator();
    m_context.showErrorDialog();
}

} // namespace virelle
