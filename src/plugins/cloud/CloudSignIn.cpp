/*
 * Runs the sign-ins and answers each through a Callback made from the caller's owner. Google's way
 * only passes on a server code from GoogleSignIn. The e-mail and guest ways go through signIn,
 * which posts with call, reads the tokens from the reply, starts the identity session and then
 * reports the account's id.
 */
#include "plugins/cloud/CloudSignIn.h"

#include "engine/Platform.h"
#include "engine/io/Json.h"
#include "plugins/cloud/IdentitySession.h"
#include "plugins/signin/GoogleSignIn.h"

#include <nlohmann/json.hpp>

namespace virelle {

CloudSignIn::CloudSignIn(Platform& platform, GoogleSignIn& google, IdentitySession& session)
    : m_platform(platform), m_google(google), m_session(session) {}

void CloudSignIn::loginGoogle(const Owner& owner, OnAnswer onAnswer) {
    // Resets the scope of an earlier attempt before it is used for the new one.
    m_googleAttempt.reset();
    const Answer answer(owner, std::move(onAnswer));
    m_google.signIn(m_googleAttempt, [answer](const std::optional<GoogleAccount>& account) {
        // An account without a server code counts as a failure, because the code is all that the
        // answer would carry.
        if (!account || account->serverAuthCode.empty())
            return answer({.isError = true});
        answer({.serverAuthCode = account->serverAuthCode});
    });
}

void CloudSignIn::logoutGoogle() {
    m_googleAttempt.reset();
    m_google.cancel();
}

void CloudSignIn::loginWithEmail(const std::string& email, const std::string& password,
                                 const Owner& owner, OnAnswer onAnswer) {
    const Answer answer(owner, std::move(onAnswer));
    const Json body{{"email", email}, {"password", password}, {"returnSecureToken", true}};
    signIn("verifyPassword", toJsonText(body),
           [answer](const auto& localId) { answer({.isError = !localId, .firebaseId = localId}); });
}

void CloudSignIn::createUserWithEmailPassword(const std::string& email, const std::string& password,
                                              const std::string& displayName, const Owner& owner,
                                              OnAnswer onAnswer) {
    const Answer answer(owner, std::move(onAnswer));
    const Json body{{"email", email}, {"password", password}, {"returnSecureToken", true}};
    // The steps are chained: make the account, start its session, fetch a token, set the name,
    // answer. The caller therefore hears of the new account only after the naming call has ended.
    signIn("signupNewUser", toJsonText(body), [this, answer, displayName](const auto& localId) {
        if (!localId)
            return answer({.isError = true});
        // signIn hands on just the account's id, so the token comes from the session, which it has
        // already started.
        m_session.idToken(*this, [this, answer, localId, displayName](const auto& idToken) {
            const Json name{{"idToken", idToken.value_or("")}, {"displayName", displayName}};
            // The account is made whether or not the name is taken.
            call("setAccountInfo", toJsonText(name),
                 [answer, localId](const auto&) { answer({.firebaseId = localId}); });
        });
    });
}

void CloudSignIn::authFirebaseAnonymously(const Owner& owner, OnAnswer onAnswer) {
    const Answer answer(owner, std::move(onAnswer));
    // The same operation as for an e-mail account; sending no e-mail or password makes it a guest.
    signIn("signupNewUser", "{}",
           [answer](const auto& localId) { answer({.isError = !localId, .firebaseId = localId}); });
}

// Calls onReply after a failure too: the body is then replaced by an empty text, in which signIn
// finds no tokens.
void CloudSignIn::call(const std::string& operation, const std::string& json, OnReply onReply) {
    const RestRequest request =
        RestRequest::identity(m_platform.deployment.identity, operation, json);
    m_platform.network.request(request.toHttp(), *this, [onReply](const HttpResponse& response) {
        onReply(parseJson(response.isSuccess() ? response.body : ""));
    });
}

void CloudSignIn::signIn(const std::string& operation, const std::string& json,
                         std::function<void(const std::optional<std::string>& localId)> onAccount) {
    call(operation, json, [this, onAccount](const std::optional<Json>& reply) {
        const auto tokens = IdentitySession::Tokens::fromReply(JsonView(reply));
        if (!tokens)
            return onAccount(std::nullopt);
        // Must come before onAccount, whose code may ask the session for a token at once.
        m_session.start(*tokens);
        onAccount(tokens->localId);
    });
}

} // namespace virelle
