#pragma once

#include "engine/io/Json.h"
#include "engine/net/Network.h"
#include "engine/system/Calendar.h"
#include "engine/system/Deployment.h"
#include "support/TemporaryFolder.h"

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
    /// `now` is the server's date at start; `country` is where every player is.
    explicit LocalBackend(EpochMilliseconds now, const std::string& country = "DE");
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
    /// A signed-in player, as the backend knows them.
    struct Session {
        std::string objectId;
        std::string username;
        std::string sessionToken;
    };

    /// Signs up a Facebook player of this country with no app involved, and gives the user pointer.
    Json addPlayer(const std::string& name);
    Session addSignedInPlayer(const std::string& name);
    /// Calls a cloud function in the player's session, with no master key, and gives the whole
    /// reply: `result`, or `code` and `error`.
    Json callAs(const Session& player, const std::string& function, const Json& parameters);
    /// Calls a cloud function and gives its `result`.
    Json call(const std::string& function, const Json& parameters);
    /// Any request to the Parse interface, with the master key: ("POST", "classes/AppVersion",
    /// row).
    Json request(const std::string& method, const std::string& path, const Json& body);
    HttpResponse fetch(const HttpRequest& request);

private:
    void start(EpochMilliseconds now);
    void stop();
    HttpResponse postForm(const std::string& url, const NameValuePairs& fields);
    std::string facebookTokenOf(const std::string& name);

    TemporaryFolder m_root;
    std::string m_country;
    int m_process = 0;
    Path m_deploymentFile;
    Deployment m_deployment;
    Network m_network;
};

} // namespace virelle::test
