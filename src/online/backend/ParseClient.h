#pragma once

#include "engine/base/Callback.h"
#include "engine/io/Json.h"
#include "engine/net/Url.h"
#include "engine/system/Deployment.h"

namespace virelle {

class Session;
struct HttpResponse;
struct Platform;
struct SettingValues;

/// Speaks the Parse REST interface, and decides which server address is in use.
///
/// The address starts as the deployment's. Another is adopted only once it has answered a probe,
/// and the third failed cloud call of a run probes the deployment's again; an address outside the
/// origins that the deployment names is never probed nor sent anything. With no backend in the
/// deployment, every request fails and nothing is sent. Each request of a signed-in player
/// carries their session, until the backend refuses it as expired or revoked.
class ParseClient : Owner {
public:
    /// Gets the decoded body, which is absent when none came or it is not JSON. It is never called
    /// from inside the call that sends the request.
    using OnReply = std::function<void(JsonView reply)>;
    /// Gets the status too: 201 for a user made by this sign-in, 200 for one who was there.
    using OnSignUp = std::function<void(int status, JsonView reply)>;

    ParseClient(Platform& platform, const SettingValues& settings, Session& session);

    /// Probes the address saved in the settings.
    void init();
    const std::string& getBaseUrl() const { return m_baseUrl; }
    /// Adopts the candidate if it gives any answer, and tells whether it is in use afterwards.
    void setupBaseUrlSafely(const std::string& candidate, Callback<bool> onDone = {});

    /// Null parameters make a request without a body. The callback gets the reply's `result`.
    void doInCloud(const std::string& function, const Json& parameters, const Owner& owner,
                   OnReply onResult);
    void doInCloud(const std::string& function, const Json& parameters);

    void readData(const std::string& className, const Owner& owner, OnReply onReply);
    void createData(const std::string& className, const Json& fields, const Owner& owner,
                    OnReply onReply);
    void updateData(const std::string& className, const std::string& objectId, const Json& fields);
    void deleteData(const std::string& className, const std::string& objectId);
    /// Parse's sign-in with `authData`, which makes the user when there is none. Goes to the saved
    /// address, if there is one, whether or not that answered its probe.
    void signUp(const Json& fields, const Owner& owner, OnSignUp onReply);

    Session& session() const { return m_session; }

private:
    using OnResponse = std::function<void(const HttpResponse&)>;

    /// The deployment's own keys, for that address.
    Deployment::Backend serverAt(const std::string& url) const;
    /// Whether the deployment names the address's origin, so that keys and tokens may go there.
    bool isDeploymentOrigin(const std::string& url) const;
    NameValuePairs headersFor(const Deployment::Backend& server, const std::string& method,
                              const std::optional<std::string>& session) const;
    /// A sign-in carries no session: it would be taken for the old account linking the new one.
    /// A session that the backend refuses ends, and the player is signed out.
    void send(const Deployment::Backend& server, const std::string& method, const std::string& path,
              const Json& body, OnResponse onResponse = {}, bool carriesSession = true);
    void countFailure();

    Platform& m_platform;
    const SettingValues& m_settings;
    Session& m_session;
    std::string m_baseUrl;
    int m_failedCalls = 0;
};

} // namespace virelle
