/*
 * Takes a player from a Google or Facebook sign-in to an account on the backend and a local record
 * for it. Both providers end in signUpAndLoginToParse, whose reply tells a new account from an
 * existing one; an existing one is also synced through AccountSync. Replies belong to m_attempt,
 * which is reset when another attempt begins or the player gives up, so that an outdated answer is
 * not acted on. The callers' callbacks wait in m_pending and are taken out as they are used.
 */
#include "online/account/SignIn.h"

#include "core/Core.h"
#include "core/ErrorGuard.h"
#include "core/language/Localizer.h"
#include "engine/io/Encoding.h"
#include "online/account/AccountSync.h"
#include "online/account/User.h"
#include "online/backend/ParseClient.h"
#include "online/backend/Session.h"
#include "online/backend/Wire.h"
#include "plugins/Plugins.h"
#include "plugins/push/PushNotifications.h"
#include "plugins/signin/GoogleSignIn.h"
#include "ui/dialog/Dialog.h"

namespace virelle {

namespace {

constexpr int createdStatus = 201;
constexpr int foundStatus = 200;

/// What the player earned on this device while the record's session was gone: the sign-in keeps
/// it, and the account sync then brings the backend up to it.
void keepProgress(const UserData& record, UserData& fields) {
    fields.exp = record.exp;
    fields.timeRewarded = record.timeRewarded;
    fields.songIdRewarded = record.songIdRewarded;
    fields.completedDailySong = record.completedDailySong;
    // Goes along with the experience: without the id, PlayGrant::settleLeftover would add a
    // leftover grant's points to a total that already has them.
    fields.grantId = record.grantId;
}

} // namespace

SignIn::SignIn(const BackendContext& context, GoogleSignIn& google, FacebookV4Manager& facebook,
               AccountSync& accountSync)
    : m_context(context), m_google(google), m_facebook(facebook), m_accountSync(accountSync),
      m_friendRecords(context, facebook) {}

void SignIn::loginGoogle(const LoginCallbacks& callbacks) {
    beginAttempt(callbacks);
    // A closed browser tab tells us nothing, so the player needs a way out of the wait.
    m_context.dialog.showActivityIndicator("Please wait...", {*this, [this] { giveUpGoogle(); }});
    m_google.signIn(m_attempt, [this](const std::optional<GoogleAccount>& account) {
        if (!account)
            return fail();
        signUpAndLoginToParse(
            {.providerId = Provider::Google,
             .googleId = account->googleId,
             .displayName = account->displayName,
             .photoUrl = account->photoUrl},
            {{"google", {{"id", account->googleId}, {"code", account->serverAuthCode}}}});
    });
}

void SignIn::giveUpGoogle() {
    // Reset before the cancel, so that an answer the cancel may bring about does not reach fail()
    // and show an error to a player who chose to stop.
    m_attempt.reset();
    m_google.cancel();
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

// Drops the earlier attempt's replies before its callbacks are replaced; otherwise a late reply
// could run the new caller's callbacks.
void SignIn::beginAttempt(const LoginCallbacks& callbacks) {
    m_attempt.reset();
    m_pending = callbacks;
}

void SignIn::continueWithFacebook(const std::string& providerToken) {
    // Not waited for: the sign-in goes on whether or not the friends can be fetched.
    m_friendRecords.refresh();
    m_facebook.getMyInfo(m_attempt, [this, providerToken](const std::optional<FacebookPerson>& me) {
        if (!me)
            return fail();
        signUpAndLoginToParse(
            {.providerId = Provider::Facebook, .facebookId = me->id, .displayName = me->name},
            {{"facebook", {{"id", me->id}, {"access_token", providerToken}}}});
    });
}

void SignIn::signUpAndLoginToParse(const UserProfile& profile, const Json& authData) {
    UserData fields{profile};
    // Derived from the provider's id alone, so the same person gets the same username at each
    // sign-in, and enterExistingUser can compare it with the stored one. A profile with neither id
    // makes value() throw.
    fields.username = md5Hex(profile.facebookId ? *profile.facebookId : profile.googleId.value());
    Json body = fields.toJson();
    body["authData"] = authData;
    m_context.client.signUp(body, m_attempt, [this, fields](int status, JsonView reply) {
        const auto uid = reply["objectId"].text();
        const auto token = reply["sessionToken"].text();
        // Both the id and the token are required, even with a good status: the record needs the
        // one and the session the other.
        if (!uid || !token || (status != createdStatus && status != foundStatus))
            return fail();
        // Started before either branch, because enterExistingUser sends further requests at once.
        m_context.client.session().start(*token);
        if (status == createdStatus)
            onParseLoggedIn(fields, *uid);
        else
            enterExistingUser(fields, *uid, reply);
    });
}

// Updates the backend's copy only where it differs: all fields when the username is another, else
// just the display name. A stored name that is missing counts as empty, so no request goes out
// when the provider gave none either.
void SignIn::enterExistingUser(const UserData& fields, const std::string& uid, JsonView stored) {
    if (stored["username"].text() != fields.username)
        m_context.client.updateData("_User", uid, fields.toJson());
    else if (stored["displayName"].text().value_or("") != fields.displayName)
        m_context.client.updateData("_User", uid, {{"displayName", fields.displayName}});
    // Taken out first, since onParseLoggedIn runs the login callback, and a sign-in begun there
    // would replace m_pending.
    const Callback<> onSynced = std::exchange(m_pending.getInfoCallback, {});
    onParseLoggedIn(fields, uid);
    // Has to follow onParseLoggedIn: the sync returns at once without a signed-in record, and it
    // compares the backend's total with the experience kept there.
    m_accountSync.getAllUserInfo(onSynced);
}

void SignIn::onParseLoggedIn(UserData fields, const std::string& uid) {
    Core& core = m_context.core;
    fields.uid = uid;
    fields.userLang = core.localizer.getLanguage();
    // Another account takes the record over whole; the record's own is signing in again.
    if (m_context.user.userData.uid == uid)
        keepProgress(m_context.user.userData, fields);
    m_context.user.userData = std::move(fields);
    m_context.user.saveUserData();
    m_context.dialog.hideActivityIndicator();
    // Emptied before the call, so the callback runs once at most, and one that it sets through a
    // new sign-in is not wiped afterwards.
    std::exchange(m_pending.loginCallback, {})();
    core.guard.run("OneSignal", "SendTag", [&] { core.plugins.push.sendTag("uid", uid); });
}

// Picks the path by the provider in the saved record; a player with neither provider causes no
// request.
void SignIn::quickLogin() {
    if (m_context.user.isFacebookUser())
        quickLoginFacebook();
    else if (m_context.user.isGoogleUser())
        m_accountSync.getAllUserInfo();
}

void SignIn::quickLoginFacebook() {
    // Owned by this object and not by m_attempt, so a sign-in begun meanwhile does not drop the
    // answer. A failure keeps the saved name and shows nothing.
    m_facebook.getMyInfo(*this, [this](const std::optional<FacebookPerson>& me) {
        if (me)
            m_context.user.userData.displayName = me->name;
    });
    m_friendRecords.refresh();
}

// Ends the wait before the error appears. The pending callbacks are left unrun, and the next
// beginAttempt replaces them.
void SignIn::fail() {
    m_context.dialog.hideActivityIndicator();
    m_context.showErrorDialog();
}

} // namespace virelle
