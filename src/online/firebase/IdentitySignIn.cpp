#include "online/firebase/IdentitySignIn.h"

#include "core/Core.h"
#include "core/ErrorGuard.h"
#include "core/Utilities.h"
#include "core/language/Localizer.h"
#include "engine/Platform.h"
#include "engine/net/Network.h"
#include "online/account/User.h"
#include "online/firebase/Auth.h"
#include "online/firebase/Database.h"
#include "online/firebase/IdentitySync.h"
#include "online/simulator/DebugData.h"
#include "online/social/FacebookV4Manager.h"
#include "plugins/Plugins.h"
#include "plugins/analytics/CloudAnalytics.h"
#include "plugins/analytics/CrashReporter.h"
#include "plugins/cloud/CloudSignIn.h"
#include "plugins/cloud/IdentitySession.h"
#include "plugins/credentials/CredentialStore.h"
#include "plugins/push/PushNotifications.h"
#include "ui/dialog/Dialog.h"

#include <nlohmann/json.hpp>

namespace virelle {

namespace {

constexpr char pleaseWait[] = "Please wait...";

Provider otherThan(Provider provider) {
    return provider == Provider::Google ? Provider::Facebook : Provider::Google;
}

} // namespace

IdentitySignIn::IdentitySignIn(const IdentityContext& context, std::function<Auth&()> auth,
                               CloudSignIn& cloud, FacebookV4Manager& facebook, IdentitySync& sync)
    : m_context(context), m_auth(std::move(auth)), m_cloud(cloud), m_facebook(facebook),
      m_sync(sync) {}

void IdentitySignIn::loginGoogle(const LoginCallbacks& callbacks) {
    begin(callbacks);
    // A closed browser tab tells us nothing, so the player needs a way out of the wait.
    m_context.dialog.showActivityIndicator(pleaseWait, {*this, [this] { m_cloud.logoutGoogle(); }});
    if (isSimulator())
        return completeWithFixture(Provider::Google);
    m_cloud.loginGoogle(*this, [this](const CloudSignInAnswer& answer) {
        if (answer.isError || !answer.serverAuthCode)
            return fail();
        m_context.credentials.save(identitySecret::authCode, *answer.serverAuthCode);
        exchangeCode(*answer.serverAuthCode, [this](const std::optional<std::string>& token) {
            // One dialog for a failed exchange, not one from each step.
            if (!token)
                return fail();
            m_auth().loginWithSocial(
                *token, providerIdOf(Provider::Google), *this,
                [this](const AuthAnswer& signedIn) { onSocialSignIn(signedIn, Provider::Google); });
        });
    });
}

void IdentitySignIn::loginFacebook(const LoginCallbacks& callbacks) {
    begin(callbacks);
    m_context.dialog.showActivityIndicator(pleaseWait, {*this, [] {}});
    m_facebook.login(*this, [this](const std::optional<std::string>& token) {
        if (!token) {
            m_context.dialog.hideActivityIndicator();
            if (m_context.firebaseId())
                m_sync.getAllUserInfo(std::exchange(m_context.pending.signIn, {}));
            return;
        }
        m_facebook.getFriendList(*this, [this](const auto& friends) {
            if (friends)
                m_sync.takeFriends(*friends);
        });
        m_context.credentials.save(identitySecret::accessToken, *token);
        if (isSimulator())
            return completeWithFixture(Provider::Facebook);
        m_auth().loginWithSocial(
            *token, providerIdOf(Provider::Facebook), *this,
            [this](const AuthAnswer& signedIn) { onSocialSignIn(signedIn, Provider::Facebook); });
    });
}

void IdentitySignIn::loginWithEmail(const EmailSignIn& signIn) {
    begin(signIn.callbacks);
    m_context.dialog.showActivityIndicator(pleaseWait);
    m_cloud.loginWithEmail(signIn.email, signIn.password, *this,
                           [this, signIn](const auto& answer) { onEmailSignIn(answer, signIn); });
}

void IdentitySignIn::createUserWithEmailPassword(const EmailSignIn& signIn) {
    begin(signIn.callbacks);
    m_context.dialog.showActivityIndicator(pleaseWait);
    // What this sign-up was given is what its completion keeps: no earlier attempt's password.
    m_cloud.createUserWithEmailPassword(
        signIn.email, signIn.password, signIn.displayName, *this,
        [this, signIn](const auto& answer) { onEmailSignIn(answer, signIn); });
}

void IdentitySignIn::signInAnonymous(Callback<> onSignedIn) {
    m_context.pending.signIn = std::move(onSignedIn);
    m_context.dialog.showActivityIndicator(pleaseWait);
    const auto onAnswer = [this](const CloudSignInAnswer& answer) {
        m_context.dialog.hideActivityIndicator();
        if (answer.isError || !answer.firebaseId)
            return m_context.showQueryError();
        UserData& data = m_context.user.userData;
        data.userLang = m_context.core.localizer.getLanguage();
        data.displayName = "Guest";
        data.firebaseId = answer.firebaseId;
        data.providerId = Provider::Anonymous;
        m_context.user.saveUserData();
        m_sync.getAllUserInfo();
        m_context.signInDone();
    };
    if (!isSimulator())
        return m_cloud.authFirebaseAnonymously(*this, onAnswer);
    const Json fixture = fixtures();
    onAnswer({.firebaseId = JsonView(fixture)["anonymousUser"]["firebaseId"].text()});
}

void IdentitySignIn::quickLogin(Callback<> onSignedIn) {
    const UserData& data = m_context.user.userData;
    if (!data.firebaseId || !data.providerId)
        return;
    switch (*data.providerId) {
    case Provider::Google:
        return quickLoginGoogle(onSignedIn);
    case Provider::Facebook:
        return quickLoginFacebook(onSignedIn);
    case Provider::Anonymous:
        return signInAnonymous(onSignedIn);
    case Provider::Email:
        return loginWithEmail(
            {.callbacks = {.loginCallback = onSignedIn},
             .email = data.email.value_or(""),
             .password = m_context.credentials.load(identitySecret::password).value_or(""),
             .displayName = data.displayName});
    }
}

void IdentitySignIn::quickLoginGoogle(Callback<> onSignedIn) {
    m_auth().quickLogin(*this, [this, onSignedIn](const AuthAnswer& answer) {
        if (answer.isError)
            return quickLoginWithToken(Provider::Google, onSignedIn);
        completeQuickLogin(Provider::Google, onSignedIn);
    });
}

void IdentitySignIn::quickLoginFacebook(Callback<> onSignedIn) {
    m_auth().quickLogin(*this, [this, onSignedIn](const AuthAnswer& answer) {
        if (answer.isError)
            return quickLoginWithToken(Provider::Facebook, onSignedIn);
        completeQuickLogin(Provider::Facebook, onSignedIn);
    });
}

void IdentitySignIn::quickLoginWithToken(Provider provider, const Callback<>& onSignedIn) {
    const auto fullSignIn = [this, provider] {
        provider == Provider::Google ? loginGoogle() : loginFacebook();
    };
    const auto token = m_context.credentials.load(identitySecret::accessToken);
    const auto code = m_context.credentials.load(identitySecret::authCode);
    if (!token || (provider == Provider::Google && !code))
        return fullSignIn();
    const std::string providerId = providerIdOf(provider);
    m_auth().loginWithSocial(*token, providerId, *this, [=, this](const AuthAnswer& answer) {
        if (!answer.isError)
            return completeQuickLogin(provider, onSignedIn);
        if (provider == Provider::Facebook)
            return fullSignIn();
        exchangeCode(*code, [=, this](const std::optional<std::string>& newToken) {
            if (!newToken)
                return fullSignIn();
            m_auth().loginWithSocial(*newToken, providerId, *this,
                                     [=, this](const AuthAnswer& again) {
                                         if (again.isError)
                                             return fullSignIn();
                                         completeQuickLogin(provider, onSignedIn);
                                     });
        });
    });
}

void IdentitySignIn::completeQuickLogin(Provider provider, const Callback<>& onSignedIn) {
    onSignedIn();
    m_auth().getAccountInfo(*this, [this, provider](const AuthAnswer& answer) {
        if (answer.result)
            m_sync.updateUserData(*answer.result, provider);
    });
    if (provider != Provider::Facebook)
        return;
    if (!m_context.user.userData.mergedFromParse)
        m_sync.mergeInfoFromParsePending = true;
    m_sync.getAllUserInfo(std::exchange(m_context.pending.accountInfo, {}));
    m_facebook.getFriendList(*this, [this](const auto& friends) {
        if (friends)
            m_sync.takeFriends(*friends);
    });
}

void IdentitySignIn::signOut() {
    const UserData& data = m_context.user.userData;
    if (!data.firebaseId || !data.providerId)
        return;
    if (data.providerId == Provider::Google)
        m_cloud.logoutGoogle();
    else if (data.providerId == Provider::Facebook)
        m_facebook.logout(*this, {});
    logoutFirebase();
}

void IdentitySignIn::logoutFirebase() {
    m_context.user.userData = {};
    for (const char* secret :
         {identitySecret::accessToken, identitySecret::authCode, identitySecret::password})
        m_context.credentials.erase(secret);
    m_context.user.saveUserData();
    // A guest's or an e-mail sign-in has a session of its own, which ends with it.
    m_context.core.plugins.identitySession.end();
    m_auth().signOut(*this, [](const AuthAnswer&) {});
}

bool IdentitySignIn::isSimulator() const {
    return m_context.core.platform.system.isSimulator;
}

Json IdentitySignIn::fixtures() const {
    return identityDebugData(m_context.user.getExp(), m_context.core.platform.calendar.now());
}

// The simulator has no identity service: its fixture account stands in for the player's.
void IdentitySignIn::completeWithFixture(Provider provider) {
    const Json fixture = fixtures();
    const auto account = AccountInfo::fromReply(JsonView(fixture)["fakeResponseGetUserInfo"]);
    if (!account)
        return fail();
    completeSocialSignIn(*account, provider);
    m_sync.updateUserData(*account, provider);
}

void IdentitySignIn::begin(const LoginCallbacks& callbacks) {
    m_context.pending = {.signIn = callbacks.loginCallback,
                         .accountInfo = callbacks.getInfoCallback};
}

void IdentitySignIn::fail() {
    m_context.dialog.hideActivityIndicator();
    m_context.showQueryError();
}

void IdentitySignIn::exchangeCode(const std::string& code, OnToken onToken) {
    const Deployment::OAuthClient& google = m_context.core.platform.deployment.google.client;
    const RestRequest request{.method = "POST",
                              .url = google.tokenUrl,
                              .form = NameValuePairs{{"grant_type", "authorization_code"},
                                                     {"client_id", google.clientId},
                                                     {"client_secret", google.clientSecret},
                                                     {"code", code}}};
    m_context.core.platform.network.request(
        request.toHttp(), *this, [this, onToken](const HttpResponse& response) {
            const auto reply = parseJson(response.isSuccess() ? response.body : "");
            const auto token = JsonView(reply)["access_token"].text();
            if (token)
                m_context.credentials.save(identitySecret::accessToken, *token);
            onToken(token);
        });
}

void IdentitySignIn::onSocialSignIn(const AuthAnswer& answer, Provider provider) {
    if (answer.isError && answer.error == "ACCOUNT_EXISTED")
        return offerOtherProvider(provider);
    if (answer.isError || !answer.result)
        return fail();
    completeSocialSignIn(*answer.result, provider);
    m_sync.updateUserData(*answer.result, provider);
}

void IdentitySignIn::offerOtherProvider(Provider provider) {
    m_context.dialog.hideActivityIndicator();
    const std::string other = provider == Provider::Google ? "Facebook" : "Google";
    const Dialog::Message message{.title = "Your email already linked with a " + other + " account",
                                  .body = "Do you want to switch to this existed account?",
                                  .buttons = {"NO", "YES"}};
    m_context.dialog.show(message, *this, [this, provider](std::size_t button) {
        const LoginCallbacks callbacks{.loginCallback = m_context.pending.signIn,
                                       .getInfoCallback = m_context.pending.accountInfo};
        logoutFirebase();
        if (provider == Provider::Google)
            m_cloud.logoutGoogle();
        else
            m_facebook.logout(*this, {});
        if (button != 1)
            return;
        if (otherThan(provider) == Provider::Facebook)
            loginFacebook(callbacks);
        else
            loginGoogle();
    });
}

void IdentitySignIn::completeSocialSignIn(const AccountInfo& account, Provider provider) {
    m_context.dialog.hideActivityIndicator();
    UserData& data = m_context.user.userData;
    const std::string providerId = providerIdOf(provider);
    if (const ProviderInfo* entry = account.provider(providerId)) {
        if (provider == Provider::Google) {
            data.googleId = entry->federatedId;
            data.photoUrl = replacePhotoURL(entry->photoUrl);
        } else {
            data.facebookId = entry->federatedId;
        }
        if (const auto reference = DatabasePath::of({"IdReference", entry->federatedId}))
            m_context.database.setData(*reference, account.localId, *this);
    }
    data.email = account.email;
    data.firebaseId = account.localId;
    data.providerId = provider;
    data.displayName = account.displayName;
    data.userLang = m_context.core.localizer.getLanguage();
    m_context.user.saveUserData();
    const Callback<> onSynced = std::exchange(m_context.pending.accountInfo, {});
    m_context.signInDone();
    if (provider == Provider::Facebook)
        m_sync.mergeInfoFromParsePending = true;
    m_sync.getAllUserInfo(onSynced);
    Plugins& plugins = m_context.core.plugins;
    m_context.core.guard.run("OneSignal", "SendTag",
                             [&] { plugins.push.sendTag("uid", account.localId); });
    m_context.analytics.logEventSignUp();
    plugins.crashReporter.logEvent("Signup", {{"Method", providerId}});
}

void IdentitySignIn::onEmailSignIn(const CloudSignInAnswer& answer, const EmailSignIn& signIn) {
    if (answer.isError)
        return fail();
    UserData& data = m_context.user.userData;
    if (data.providerId == Provider::Email && data.firebaseId) {
        m_sync.getAllUserInfo(std::exchange(m_context.pending.accountInfo, {}));
        return m_context.signInDone();
    }
    m_context.dialog.hideActivityIndicator();
    if (!answer.firebaseId)
        return;
    data.email = signIn.email;
    m_context.credentials.save(identitySecret::password, signIn.password);
    data.firebaseId = answer.firebaseId;
    data.providerId = Provider::Email;
    data.displayName = signIn.displayName;
    data.userLang = m_context.core.localizer.getLanguage();
    m_context.user.saveUserData();
    const Callback<> onSynced = std::exchange(m_context.pending.accountInfo, {});
    m_context.signInDone();
    m_sync.getAllUserInfo(onSynced);
}

} // namespace virelle
