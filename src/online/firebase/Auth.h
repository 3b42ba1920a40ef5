#pragma once

#include "engine/base/Callback.h"
#include "engine/io/Files.h"
#include "online/firebase/AccountInfo.h"
#include "plugins/cloud/IdentitySession.h"
#include "plugins/cloud/RestRequest.h"

namespace virelle {

class CredentialStore;
class Database;
class DatabasePath;
class LocalStore;
class Network;

/// How an operation of the identity client ended.
struct AuthAnswer {
    bool isError = false;
    /// Why it failed: "request failed: " and the service's reply, "you need to be logined in"...
    std::string error;
    std::string response;
    /// The account, for a social sign-in and for "getAccountInfo".
    std::optional<AccountInfo> result;
};

struct NewAccountOptions {
    bool sendVerificationMail = true;
    bool keepSignedIn = true;
};

/// A client of the identity service and its token service. A sign-in starts the player's identity
/// session, whose id token it sends and renews. It remembers one sign-in for a later run: the
/// credentials file "firebaseAuth.json" names the account, and its refresh token stays in the
/// credential storage. Passwords and tokens are never logged.
class Auth : Owner {
public:
    using OnAnswer = std::function<void(const AuthAnswer&)>;
    struct Services {
        Network& network;
        const Deployment& deployment;
        LocalStore& store;
        CredentialStore& credentials;
        Database& database;
        IdentitySession& session;
    };

    static constexpr char credentialsFile[] = "firebaseAuth.json";
    static constexpr char refreshTokenName[] = "identity.refreshToken";

    /// Reads what the last run kept.
    explicit Auth(const Services& services);

    bool isLoginedIn() const { return m_isLoginedIn; }
    /// Whether the run began with a sign-in to renew; a sign-in of this run does not make it so.
    bool haveRefreshToken() const { return m_haveRefreshToken; }

    void quickLogin(const Owner& owner, OnAnswer onAnswer);
    void login(const std::string& email, const std::string& password, const Owner& owner,
               OnAnswer onAnswer, bool requireConfirmedEmail = false);
    /// With a Google or Facebook access token; "ACCOUNT_EXISTED" when the address belongs to an
    /// account of the other provider.
    void loginWithSocial(const std::string& accessToken, const std::string& providerId,
                         const Owner& owner, OnAnswer onAnswer);
    void signOut(const Owner& owner, OnAnswer onAnswer);
    void createAccount(const std::string& email, const std::string& password, const Owner& owner,
                       OnAnswer onAnswer, NewAccountOptions options = {});
    void resetPassword(const std::string& email, const Owner& owner, OnAnswer onAnswer);
    void setAccountInfo(const std::string& displayName, const std::string& email,
                        const std::string& password, const Owner& owner, OnAnswer onAnswer);
    void getAccountInfo(const Owner& owner, OnAnswer onAnswer);
    /// Removes the account's own database node, then the account itself.
    void deleteAccount(const Owner& owner, OnAnswer onAnswer);

    /// The signed-in account's own node of the database, "_users/" and its id.
    void uploadUserData(const Json& data, const Owner& owner, OnAnswer onAnswer);
    void deleteUserData(const Owner& owner, OnAnswer onAnswer);
    void updateUserData(const Json& data, const Owner& owner, OnAnswer onAnswer);
    /// Answers the reply's text as it came.
    void getUserData(const Owner& owner, OnAnswer onAnswer);

    /// Any node, by a path of keys such as "Users/abc"; a path with a key that is none is refused.
    void uploadData(const std::string& path, const Json& data, const Owner& owner,
                    OnAnswer onAnswer);
    void updateData(const std::string& path, const Json& data, const Owner& owner,
                    OnAnswer onAnswer);
    void deleteData(const std::string& path, const Owner& owner, OnAnswer onAnswer);
    void getData(const std::string& path, const Owner& owner, OnAnswer onAnswer);

    /// A file as Base64 text followed by "_name_extension"; nothing when it cannot be read.
    static std::optional<std::string> encodeFile(const Path& file, const Path& folder);
    /// Writes such a text back as a file into the folder, and gives its name. Nothing when the name
    /// is not one plain file name, the text is not Base64, or the file could not be written.
    static std::optional<std::string> decodeFile(const std::string& text, const Path& folder);

private:
    /// The account and its refresh token; the id token is the session's.
    struct TokenReply {
        std::string refreshToken;
        std::string userId;
    };
    using Answer = Callback<const AuthAnswer&>;
    using OnReply = std::function<void(const RestReply&)>;

    void send(const RestRequest& request, OnReply onReply);
    void identity(const std::string& operation, const Json& body, OnReply onReply);
    void refresh(const std::string& refreshToken,
                 std::function<void(const std::optional<IdentitySession::Tokens>&)> onToken);
    void storeSignIn(const IdentitySession::Tokens& tokens);
    /// Calls the identity service with the session's id token as `idToken` of the body.
    void withIdToken(const std::string& operation, Json body, OnReply onReply);
    void forgetSignIn();
    /// Runs the operation only while signed in, and else answers so at once.
    bool requireSignIn(const Answer& answer) const;
    std::optional<DatabasePath> userNode() const;
    void sendToDatabase(const std::string& method, const std::optional<DatabasePath>& path,
                        const Json* data, const std::string& prefix, const Answer& answer);
    std::string ownAddress() const;

    Services m_services;
    bool m_isLoginedIn = false;
    bool m_haveRefreshToken = false;
    TokenReply m_token;
};

} // namespace virelle
