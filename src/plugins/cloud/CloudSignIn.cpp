#include "plugins/cloud/CloudSignIn.h"

#include "engine/Platform.h"
#include "engine/io/Json.h"
#include "plugins/signin/GoogleSignIn.h"

#include <nlohmann/json.hpp>

namespace virelle {

CloudSignIn::CloudSignIn(Platform& platform, GoogleSignIn& google)
    : m_platform(platform), m_google(google) {}

void CloudSignIn::loginGoogle(const Owner& owner, OnAnswer onAnswer) {
    m_googleAttempt.reset();
    const Answer answer(owner, std::move(onAnswer));
    m_google.signIn(m_googleAttempt, [answer](const std::optional<GoogleAccount>& account) {
        if (!account || account->serverAuthCode.empty())
            return answer({.isError = true});
        answer({.serverAuthCode = account->serverAuthCode});
    });
}

void CloudSignIn::logoutGoogle() {
    m_googleAttempt.reset();
}

void CloudSignIn::loginWithEmail(const std::string& email, const std::string& password,
                                 const Owner& owner, OnAnswer onAnswer) {
    const Answer answer(owner, std::move(onAnswer));
    const Json body{{"email", email}, {"password", password}, {"returnSecureToken", true}};
    call("verifyPassword", toJsonText(body), [answer](const auto& localId, const auto&) {
        answer({.isError = !localId, .firebaseId = localId});
    });
}

void CloudSignIn::createUserWithEmailPassword(const std::string& email, const std::string& password,
                                              const std::string& displayName, const Owner& owner,
                                              OnAnswer onAnswer) {
    const Answer answer(owner, std::move(onAnswer));
    const Json body{{"email", email}, {"password", password}, {"returnSecureToken", true}};
    call("signupNewUser", toJsonText(body),
         [this, answer, displayName](const auto& localId, const std::string& idToken) {
             if (!localId)
                 return answer({.isError = true});
             const Json name{{"idToken", idToken}, {"displayName", displayName}};
             // The account is made whether or not the name is taken.
             call("setAccountInfo", toJsonText(name),
                  [answer, localId](const auto&, const auto&) { answer({.firebaseId = localId}); });
         });
}

void CloudSignIn::authFirebaseAnonymously(const Owner& owner, OnAnswer onAnswer) {
    const Answer answer(owner, std::move(onAnswer));
    call("signupNewUser", "{}", [answer](const auto& localId, const auto&) {
        answer({.isError = !localId, .firebaseId = localId});
    });
}

void CloudSignIn::call(
    const std::string& operation, const std::string& json,
    std::function<void(const std::optional<std::string>& localId, const std::string& idToken)>
        onReply) {
    const RestRequest request =
        RestRequest::identity(m_platform.deployment.identity, operation, json);
    m_platform.network.request(request.toHttp(), *this, [onReply](const HttpResponse& response) {
        const auto reply = parseJson(response.isSuccess() ? response.body : "");
        const JsonView view(reply);
        onReply(view["localId"].text(), view["idToken"].text().value_or(""));
    });
}

} // namespace virelle
