/*
 * Signs players in to the identity service and out again, manages their accounts, and reads and
 * writes the database. Each way to sign in yields a refresh token that `refresh` exchanges, after
 * which `storeSignIn` records the result in the credential store, the local store, the session and
 * the members; `forgetSignIn` clears them again. Methods for the signed-in user's own account or
 * data first pass `requireSignIn`. Requests belong to this object and answers to the caller's
 * owner, so a sign-in under way is still recorded when the caller has gone.
 */
#include "online/firebase/Auth.h"

#include "core/store/LocalStore.h"
#include "engine/io/Encoding.h"
#include "engine/net/LocalAddress.h"
#include "engine/net/Network.h"
#include "online/firebase/Database.h"
#include "plugins/credentials/CredentialStore.h"

#include <nlohmann/json.hpp>

namespace virelle {

namespace {

constexpr char notSignedIn[] = "you need to be logined in";
constexpr char signedOut[] = "account removed and sign outed out";
constexpr char logined[] = "logined";
/// Where the address-finding socket is aimed; nothing is sent there.
constexpr int probePort = 54613;
/// Stands in for a captcha, which the service asks of no app.
constexpr char captchaPlaceholder[] = "ignored";

AuthAnswer failure(std::string error) {
    return {.isError = true, .error = std::move(error)};
}

AuthAnswer success(std::string response) {
    return {.response = std::move(response)};
}

AuthAnswer requestFailed(const RestReply& reply) {
    return failure("request failed: " + reply.response);
}

std::optional<Json> bodyOf(const RestReply& reply) {
    return reply.isError ? std::nullopt : parseJson(reply.response);
}

} // namespace

// A saved sign-in needs both halves, the id from the local store and the refresh token from the
// credential store; one alone is ignored. This only prepares `quickLogin` and does not set
// `m_isLoginedIn`.
Auth::Auth(const Services& services) : m_services(services) {
    const StoredData file = m_services.store.loadData(credentialsFile, Protection::Protected);
    const auto localId = file.trusted()["localId"].text();
    const auto refreshToken = m_services.credentials.load(refreshTokenName);
    if (localId && refreshToken) {
        m_haveRefreshToken = true;
        m_token = {.refreshToken = *refreshToken, .userId = *localId};
    }
}

void Auth::quickLogin(const Owner& owner, OnAnswer onAnswer) {
    const Answer answer(owner, std::move(onAnswer));
    if (!m_haveRefreshToken)
        return answer(failure("please do a full login"));
    refresh(m_token.refreshToken,
            [this, answer](const std::optional<IdentitySession::Tokens>& token) {
                if (!token)
                    return answer(failure("request failed"));
                storeSignIn(*token);
                answer(success(logined));
            });
}

// Chains up to three requests: the password check, the token exchange and, when a confirmed email
// is required, the account lookup. A failure ends the chain with its answer.
void Auth::login(const std::string& email, const std::string& password, const Owner& owner,
                 OnAnswer onAnswer, bool requireConfirmedEmail) {
    const Answer answer(owner, std::move(onAnswer));
    const Json body{{"email", email}, {"password", password}, {"returnSecureToken", true}};
    identity("verifyPassword", body, [=, this](const RestReply& verified) {
        const auto reply = bodyOf(verified);
        const JsonView view(reply);
        if (!reply)
            return answer(requestFailed(verified));
        const std::string idToken = view["idToken"].text().value_or("");
        refresh(view["refreshToken"].text().value_or(""),
                [=, this](const std::optional<IdentitySession::Tokens>& token) {
                    if (!token)
                        return answer(failure("request failed: "));
                    if (!requireConfirmedEmail) {
                        storeSignIn(*token);
                        return answer(success(logined));
                    }
                    identity("getAccountInfo", {{"idToken", idToken}},
                             [=, this](const RestReply& info) {
                                 const auto account = AccountInfo::fromReply(bodyOf(info));
                                 // Tested before the account's contents, so that a failed lookup
                                 // is told as such and not as an unverified email.
                                 if (info.isError || !parseJson(info.response))
                                     return answer(requestFailed(info));
                                 if (!account || !account->emailVerified)
                                     return answer(failure("email not verified"));
                                 // Stored only now, so that an account with an unconfirmed email
                                 // leaves no sign-in behind for `quickLogin`.
                                 storeSignIn(*token);
                                 answer(success(logined));
                             });
                });
    });
}

// Signs in with a token that another provider has issued. That token travels form-encoded inside
// one JSON field, and the account looked up at the end goes to the caller as `result`.
void Auth::loginWithSocial(const std::string& accessToken, const std::string& providerId,
                           const Owner& owner, OnAnswer onAnswer) {
    const Answer answer(owner, std::move(onAnswer));
    const Json body{
        {"postBody", encodeQuery({{"access_token", accessToken}, {"providerId", providerId}})},
        {"requestUri", m_services.deployment.identity.authHandler},
        {"returnSecureToken", true}};
    identity("verifyAssertion", body, [=, this](const RestReply& asserted) {
        const auto reply = bodyOf(asserted);
        if (!reply)
            return answer(requestFailed(asserted));
        // A reply can succeed and still bring no refresh token. That case gets an answer of its
        // own before an exchange is tried.
        const auto refreshToken = JsonView(reply)["refreshToken"].text();
        if (!refreshToken)
            return answer(failure("ACCOUNT_EXISTED"));
        const std::string idToken = JsonView(reply)["idToken"].text().value_or("");
        refresh(*refreshToken, [=, this](const std::optional<IdentitySession::Tokens>& token) {
            if (!token)
                return answer(failure("request failed: "));
            identity("getAccountInfo", {{"idToken", idToken}}, [=, this](const RestReply& info) {
                auto account = AccountInfo::fromReply(bodyOf(info));
                if (!account)
                    return answer(requestFailed(info));
                storeSignIn(*token);
                answer({.response = logined, .result = std::move(account)});
            });
        });
    });
}

void Auth::signOut(const Owner& owner, OnAnswer onAnswer) {
    const Answer answer(owner, std::move(onAnswer));
    if (!requireSignIn(answer))
        return;
    forgetSignIn();
    answer(success(signedOut));
}

// Makes the account, exchanges its refresh token, then, as `options` ask, keeps the sign-in and
// sends a verification mail. The account exists once the first request has succeeded, so a failure
// from a later step does not mean that there is none.
void Auth::createAccount(const std::string& email, const std::string& password, const Owner& owner,
                         OnAnswer onAnswer, NewAccountOptions options) {
    const Answer answer(owner, std::move(onAnswer));
    const std::string userIp = ownAddress();
    const Json body{{"email", email}, {"password", password}, {"returnSecureToken", true}};
    identity("signupNewUser", body, [=, this](const RestReply& created) {
        const auto reply = bodyOf(created);
        if (!reply)
            return answer(failure("request failed"));
        refresh(JsonView(reply)["refreshToken"].text().value_or(""),
                [=, this](const std::optional<IdentitySession::Tokens>& token) {
                    if (!token)
                        return answer(failure("request failed"));
                    if (options.keepSignedIn)
                        storeSignIn(*token);
                    if (!options.sendVerificationMail)
                        return answer(success("account made with email"));
                    const Json mail{{"kind", "identitytoolkit#relyingparty"},
                                    {"requestType", "VERIFY_EMAIL"},
                                    {"email", email},
                                    {"challenge", captchaPlaceholder},
                                    {"captchaResp", captchaPlaceholder},
                                    {"userIp", userIp},
                                    {"newEmail", email},
                                    {"idToken", token->idToken}};
                    identity("getOobConfirmationCode", mail, [answer](const RestReply& sent) {
                        answer(sent.isError ? failure("request failed") : success("email sent"));
                    });
                });
    });
}

// Needs no sign-in, since the body names the account by its email alone. `requestType` sets this
// request apart from the verification mail, which uses the same operation.
void Auth::resetPassword(const std::string& email, const Owner& owner, OnAnswer onAnswer) {
    const Answer answer(owner, std::move(onAnswer));
    const Json body{{"kind", "identitytoolkit#relyingparty"},
                    {"requestType", "PASSWORD_RESET"},
                    {"email", email}};
    identity("getOobConfirmationCode", body, [answer](const RestReply& sent) {
        answer(sent.isError ? requestFailed(sent) : success("password sent"));
    });
}

void Auth::setAccountInfo(const std::string& displayName, const std::string& email,
                          const std::string& password, const Owner& owner, OnAnswer onAnswer) {
    const Answer answer(owner, std::move(onAnswer));
    if (!requireSignIn(answer))
        return;
    const Json body{{"displayName", displayName}, {"email", email}, {"password", password}};
    withIdToken("setAccountInfo", body, [this, answer](const RestReply& set) {
        if (set.isError)
            return answer(requestFailed(set));
        // A new password ends every earlier sign-in of the account; this one goes on with the
        // tokens that the reply brings.
        const auto renewed = IdentitySession::Tokens::fromReply(JsonView(bodyOf(set)));
        // The user may have signed out or changed while the request ran. Storing the tokens then
        // would bring back a sign-in that is over, so the id must still match.
        if (renewed && renewed->localId == m_token.userId)
            storeSignIn(*renewed);
        answer(success("info set"));
    });
}

void Auth::getAccountInfo(const Owner& owner, OnAnswer onAnswer) {
    const Answer answer(owner, std::move(onAnswer));
    if (!requireSignIn(answer))
        return;
    withIdToken("getAccountInfo", Json::object(), [answer](const RestReply& info) {
        auto account = AccountInfo::fromReply(bodyOf(info));
        if (!account)
            return answer(requestFailed(info));
        answer({.response = info.response, .result = std::move(account)});
    });
}

// The order matters: the user's data goes first, while the account that owns it still exists, then
// the account, and last the sign-in on this device. A failed step stops the later ones, so the
// player stays signed in and can try again.
void Auth::deleteAccount(const Owner& owner, OnAnswer onAnswer) {
    const Answer answer(owner, std::move(onAnswer));
    if (!requireSignIn(answer))
        return;
    deleteUserData(*this, [this, answer](const AuthAnswer& removed) {
        if (removed.isError)
            return answer(failure("unable to delete"));
        // The token proves whose account it is; the id alone would let anybody name any.
        withIdToken("deleteAccount", {{"localId", m_token.userId}},
                    [this, answer](const RestReply& deleted) {
                        if (deleted.isError)
                            return answer(failure("unable to delete: " + deleted.response));
                        forgetSignIn();
                        answer(success(signedOut));
                    });
    });
}

// Replaces the user's whole node, so children that `data` lacks are lost, whereas `updateUserData`
// changes just those it names.
void Auth::uploadUserData(const Json& data, const Owner& owner, OnAnswer onAnswer) {
    const Answer answer(owner, std::move(onAnswer));
    if (requireSignIn(answer))
        sendToDatabase("PUT", userNode(), &data, "Data sent:", answer);
}

void Auth::deleteUserData(const Owner& owner, OnAnswer onAnswer) {
    const Answer answer(owner, std::move(onAnswer));
    if (requireSignIn(answer))
        sendToDatabase("DELETE", userNode(), nullptr, "User info deleted:", answer);
}

void Auth::updateUserData(const Json& data, const Owner& owner, OnAnswer onAnswer) {
    const Answer answer(owner, std::move(onAnswer));
    if (requireSignIn(answer))
        sendToDatabase("PATCH", userNode(), &data, "Data updated:", answer);
}

// The empty prefix leaves the response as plain JSON for the caller to parse. The writing methods
// put words before it, as in "Data sent:{}".
void Auth::getUserData(const Owner& owner, OnAnswer onAnswer) {
    const Answer answer(owner, std::move(onAnswer));
    if (requireSignIn(answer))
        sendToDatabase("GET", userNode(), nullptr, "", answer);
}

// `parse` may give nothing for a path, which `sendToDatabase` answers as a failure. This method
// and the three below take their place in the database from the caller, not from the signed-in
// user.
void Auth::uploadData(const std::string& path, const Json& data, const Owner& owner,
                      OnAnswer onAnswer) {
    sendToDatabase("PUT", DatabasePath::parse(path), &data,
                   "Data upload :", {owner, std::move(onAnswer)});
}

void Auth::updateData(const std::string& path, const Json& data, const Owner& owner,
                      OnAnswer onAnswer) {
    sendToDatabase("PATCH", DatabasePath::parse(path), &data,
                   "Data updated :", {owner, std::move(onAnswer)});
}

void Auth::deleteData(const std::string& path, const Owner& owner, OnAnswer onAnswer) {
    sendToDatabase("DELETE", DatabasePath::parse(path), nullptr,
                   "Data deleted :", {owner, std::move(onAnswer)});
}

void Auth::getData(const std::string& path, const Owner& owner, OnAnswer onAnswer) {
    sendToDatabase("GET", DatabasePath::parse(path), nullptr, "", {owner, std::move(onAnswer)});
}

// Packs a file into one text of contents, name and extension, joined by underscores:
// "songs/tune.mid" becomes its base64 text followed by "_tune_mid". The folder part of `file` is
// dropped, and an unreadable file gives nothing.
std::optional<std::string> Auth::encodeFile(const Path& file, const Path& folder) {
    const auto bytes = readFile(folder / file);
    if (!bytes)
        return std::nullopt;
    // The generic form has forward slashes on every platform, which the search for the last slash
    // relies on.
    const std::string text = file.generic_string();
    const std::size_t point = text.find('.');
    const std::string beforePoint = text.substr(0, point);
    const std::string name = beforePoint.substr(beforePoint.rfind('/') + 1);
    std::string extension;
    if (point != std::string::npos) {
        const std::size_t next = text.find('.', point + 1);
        extension = text.substr(point + 1, next == std::string::npos ? next : next - point - 1);
    }
    return base64Encode(*bytes) + "_" + name + "_" + extension;
}

// Undoes `encodeFile` by reading from the end: the last underscore starts the extension, the one
// before it the name. "QUJD_tune_mid" has them at 9 and 4, which gives the file "tune.mid" with
// the contents "ABC".
std::optional<std::string> Auth::decodeFile(const std::string& text, const Path& folder) {
    const std::size_t extensionStart = text.rfind('_');
    // Position 0 is refused because the next search starts one lower, and 0 - 1 would wrap round
    // and search the whole text.
    if (extensionStart == std::string::npos || extensionStart == 0)
        return std::nullopt;
    const std::size_t nameStart = text.rfind('_', extensionStart - 1);
    if (nameStart == std::string::npos)
        return std::nullopt;
    const std::string fileName = text.substr(nameStart + 1, extensionStart - nameStart - 1) + "." +
                                 text.substr(extensionStart + 1);
    std::string encoded = text.substr(0, nameStart);
    std::erase(encoded, '_');
    const auto bytes = base64Decode(encoded);
    // The name comes out of the text itself, so it must be a plain file name, or the write could
    // land outside `folder`.
    if (!bytes || !isSafePathComponent(fileName) || fileName.find('/') != std::string::npos)
        return std::nullopt;
    if (writeFileAtomically(folder / fileName, *bytes))
        return std::nullopt;
    return fileName;
}

// Identity requests and token exchanges both pass through here. Marking bad replies in this one
// place lets the callbacks go by `isError`, or by an empty `bodyOf`, without looking at the
// status.
void Auth::send(const RestRequest& request, OnReply onReply) {
    m_services.network.request(request.toHttp(), *this, [onReply](const HttpResponse& response) {
        RestReply reply = RestReply::of(response);
        // Only a 200 with a JSON body is an answer of these services.
        if (reply.status != 200 || !parseJson(reply.response))
            reply.isError = true;
        onReply(reply);
    });
}

void Auth::identity(const std::string& operation, const Json& body, OnReply onReply) {
    send(RestRequest::identity(m_services.deployment.identity, operation, toJsonText(body)),
         std::move(onReply));
}

// A failed exchange reaches `onToken` as nothing, without the service's text, so the callers
// answer with fixed words.
void Auth::refresh(const std::string& refreshToken,
                   std::function<void(const std::optional<IdentitySession::Tokens>&)> onToken) {
    send(RestRequest::tokenRefresh(m_services.deployment.identity, refreshToken),
         [onToken](const RestReply& refreshed) {
             onToken(IdentitySession::Tokens::fromReply(JsonView(bodyOf(refreshed))));
         });
}

// The constructor needs both saved parts at the next start, and reads the file with the same
// protection as it is written with here. The session gets the tokens too, since `withIdToken`
// later asks it for an id token.
void Auth::storeSignIn(const IdentitySession::Tokens& tokens) {
    m_services.credentials.save(refreshTokenName, tokens.refreshToken);
    m_services.store.saveData({{"localId", tokens.localId}}, credentialsFile,
                              Protection::Protected);
    m_token = {.refreshToken = tokens.refreshToken, .userId = tokens.localId};
    m_services.session.start(tokens);
    m_isLoginedIn = true;
}

// The id token comes through a callback, which adds it to its own copy of the body; hence the
// `mutable` lambda. Without a token the request is still sent, so that `onReply` gets a reply to
// act on.
void Auth::withIdToken(const std::string& operation, Json body, OnReply onReply) {
    m_services.session.idToken(*this, [=, this](const std::optional<std::string>& idToken) mutable {
        body["idToken"] = idToken.value_or("");
        identity(operation, body, onReply);
    });
}

// Both saved parts go along with the members and the session, so that the next start finds no
// sign-in for `quickLogin` to use.
void Auth::forgetSignIn() {
    m_haveRefreshToken = false;
    m_isLoginedIn = false;
    m_token = {};
    m_services.session.end();
    m_services.credentials.erase(refreshTokenName);
    m_services.store.removeData(credentialsFile);
}

// On a refusal the answer has already been given, so the calling method must return without
// answering again.
bool Auth::requireSignIn(const Answer& answer) const {
    if (!m_isLoginedIn)
        answer(failure(notSignedIn));
    return m_isLoginedIn;
}

std::optional<DatabasePath> Auth::userNode() const {
    return DatabasePath::of({"_users", m_token.userId});
}

// The shared end of the database methods. PUT and PATCH dereference `data`, so it must not be null
// for them, while GET and DELETE pass null. A method name other than the three tested below ends
// as a removal.
void Auth::sendToDatabase(const std::string& method, const std::optional<DatabasePath>& path,
                          const Json* data, const std::string& prefix, const Answer& answer) {
    if (!path)
        return answer(failure("request failed: "));
    const auto onReply = [answer, prefix](const RestReply& reply) {
        if (reply.isError)
            return answer(requestFailed(reply));
        answer(success(prefix + reply.response));
    };
    Database& database = m_services.database;
    if (method == "GET")
        database.getData(*path, *this, onReply);
    else if (method == "PUT")
        database.setData(*path, *data, *this, onReply);
    else if (method == "PATCH")
        database.updateData(*path, *data, *this, onReply);
    else
        database.removeData(*path, *this, onReply);
}

std::string Auth::ownAddress() const {
    return localAddressToward(m_services.deployment.addressProbe, probePort).value_or("");
}

} // namespace virelle
