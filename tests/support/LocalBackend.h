#pragma once

#include "engine/io/Json.h"
#include "engine/net/Network.h"
#include "engine/system/Calendar.h"
#include "engine/system/Deployment.h"
#include "support/TemporaryFolder.h"

#include <nlohmann/json.hpp>

#include <chrono>
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

namespace virelle::test {

/// The real backend, with an empty database of its own, for the length of one test. It takes a
/// few seconds to start, so a test tells a whole story against it.
///
///     LocalBackend backend(now);
///     // Start the app with backend.deploymentFile() and press a sign-in button, then:
///     backend.signIn(lastOpenedUrl, "Ann");
///     // Let the app run on.
class LocalBackend {
public:
    /// A player signed in with the app's keys alone, as the app signs in.
    struct Player {
        /// A pointer to the backend user, as cloud functions take it.
        Json pointer;
        std::string uid;
        /// The name that the translation community knows the player by.
        std::string username;
        std::string session;
    };

    /// Quotas and rate limits by name, in place of the backend's defaults, as in
    /// {{"guestPicturesPerHour", 2}}.
    using Limits = std::map<std::string, std::int64_t>;

    /// `now` is the server's date at start; `country` is where every player is.
    explicit LocalBackend(EpochMilliseconds now, const std::string& country = "DE",
                          Limits limits = {});

    /// A PNG picture of that many pixels square, of the kind that the app shares.
    static std::string picture(int side = 4);
    ~LocalBackend();

    const Path& deploymentFile() const { return m_deploymentFile; }
    const Deployment& deployment() const { return m_deployment; }
    /// Holds the database and the file storage.
    Path dataFolder() const { return m_root / "data"; }

    /// Does what a player does in the browser, on the sign-in page that the app opened.
    void signIn(const std::string& openedUrl, const std::string& name);
    void declineSignIn(const std::string& openedUrl);

    /// Sets the server's date; past midnight UTC, that turns the daily challenge.
    void setDate(EpochMilliseconds now);
    /// Signs in a Facebook player of this country with no app involved.
    Player addPlayer(const std::string& name);
    /// The reply to that sign-in, with `fields` of the user's own besides: {"photoUrl", ...}.
    HttpResponse signUp(const std::string& name, const Json& fields = Json::object());
    /// What the app sends to sign in a Facebook player of that name, with a fresh access token
    /// of the Facebook stand-in in its `authData`.
    Json signInFields(const std::string& name);
    /// An access token of the Facebook stand-in for the player of that name.
    std::string facebookTokenOf(const std::string& name);
    /// Calls a cloud function with the master key and gives its `result`.
    Json call(const std::string& function, const Json& parameters);
    /// Calls a cloud function as the player whose session it is.
    Json callAs(const std::string& session, const std::string& function, const Json& parameters);
    /// Any request to the Parse interface, with the master key: ("POST", "classes/AppVersion",
    /// row).
    Json request(const std::string& method, const std::string& path, const Json& body);
    /// Any request to the Parse interface with the app's keys, and the session when there is one.
    HttpResponse requestAs(const std::string& session, const std::string& method,
                           const std::string& path, const Json& body);
    /// The same request, unsent, with its body as it stands.
    HttpRequest parseRequest(const std::string& session, const std::string& method,
                             const std::string& path, const std::string& body) const;
    /// Stores a file in storage under the path, as the player whose session it is.
    HttpResponse upload(const std::string& session, const std::string& storagePath,
                        const std::string& content);
    HttpResponse fetch(const HttpRequest& request);
    /// The requests sent all at once, and their answers in their order.
    std::vector<HttpResponse> fetchAll(const std::vector<HttpRequest>& requests);
    /// The operator's key, which no app holds.
    const std::string& masterKey() const { return m_masterKey; }
    /// The realtime database's secret, which no app holds either.
    const std::string& databaseSecret() const { return m_databaseSecret; }

    /// An account of the identity service, signed in.
    struct IdentityAccount {
        std::string localId;
        std::string idToken;
        std::string refreshToken;
        /// The Facebook id linked to the account, if any.
        std::string federatedId;
    };
    /// A guest, or with a name a Facebook player of that name.
    IdentityAccount addIdentityAccount(const std::string& facebookName = "");
    /// A request to the realtime database at the path ("Users/abc"), bearing `auth` unless empty.
    /// A "POST" is an update.
    HttpResponse database(const std::string& method, const std::string& path, const Json& value,
                          const std::string& auth);
    /// The database's value at the path, read with the secret.
    Json databaseValue(const std::string& path);
    /// Lets the account's id tokens run out, as their hour would.
    void expireIdTokens(const std::string& localId);
    /// Takes back every token of the account, as a change of its password does.
    void revokeTokens(const std::string& localId);
    /// Runs SQL straight in the backend's database, as an older backend would have left it.
    void runSql(const std::string& statements);
    /// The rows that a query of the backend's database answers, each a line of its columns
    /// parted by tabs, over one connection that stays open: quick enough to read the whole
    /// database again and again.
    std::vector<std::string> sqlRows(const std::string& query);
    /// Stops the backend and starts it again on the same data folder, at the first start's date.
    void restart();
    /// The process of the server itself, which the backend starts again when it ends; 0 if none.
    int serverProcess() const;
    /// The database's own (its postmaster), which the backend starts again too; 0 if none.
    int databaseProcess() const;
    /// Whether the Parse server, the realtime database and the identity service all answer from
    /// the database within that time, as they do once it and the server are up.
    bool isWholeWithin(std::chrono::milliseconds time);
    /// The server's date, as the identity service stamps an account that it makes.
    EpochMilliseconds serverDate();

private:
    /// Starts the backend and reads its deployment and keys.
    void launch();
    void start(EpochMilliseconds now);
    void stop();
    HttpResponse postForm(const std::string& url, const NameValuePairs& fields);
    HttpResponse identity(const std::string& operation, const Json& body);
    /// Changes the identity service's tokens of the account, straight in its table.
    void changeTokens(const std::string& localId, const std::string& statement);
    std::string m_masterKey;
    std::string m_databaseSecret;
    struct SqlSession;
    std::unique_ptr<SqlSession> m_sql;

    TemporaryFolder m_root;
    std::string m_country;
    Limits m_limits;
    EpochMilliseconds m_startDate;
    int m_process = 0;
    Path m_deploymentFile;
    Deployment m_deployment;
    Network m_network;
};

} // namespace virelle::test
