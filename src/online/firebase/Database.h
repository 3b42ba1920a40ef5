#pragma once

#include "engine/base/Callback.h"
#include "engine/io/Json.h"
#include "engine/system/Deployment.h"
#include "online/firebase/DatabasePath.h"
#include "plugins/cloud/RestRequest.h"

namespace virelle {

class IdentitySession;
class Network;

/// A client of the realtime database: reads, writes, updates and removals of the value at a path.
/// Each bears as `auth` the id token of the player's identity sign-in, renewed first when it has
/// expired, and nothing without one; the database's rules decide what that may do. An answer
/// counts only with a 2xx status and a JSON body.
class Database : Owner {
public:
    using OnReply = std::function<void(const RestReply&)>;

    Database(Network& network, const Deployment::Database& settings, IdentitySession& session);

    /// Every later request bears the database's secret instead: only for the developer harness,
    /// whose own deployment holds it.
    void useSecret(std::string secret) { m_secret = std::move(secret); }

    void getData(const DatabasePath& path, const Owner& owner, OnReply onReply);
    /// A read with a query: `shallow`, or `orderBy` with `startAt`, `endAt`, `limitToFirst` and
    /// `limitToLast`, each value given as JSON text.
    void getFilterData(const DatabasePath& path, const NameValuePairs& query, const Owner& owner,
                       OnReply onReply);
    /// The same without any `auth`, for what anybody may read.
    void getPublicData(const DatabasePath& path, const NameValuePairs& query, const Owner& owner,
                       OnReply onReply);
    /// Replaces whatever the path held.
    void setData(const DatabasePath& path, const Json& value, const Owner& owner,
                 OnReply onReply = {});
    /// Changes the named children of the path and leaves the others.
    void updateData(const DatabasePath& path, const Json& value, const Owner& owner,
                    OnReply onReply = {});
    void removeData(const DatabasePath& path, const Owner& owner, OnReply onReply = {});

    /// The value of an answer; nothing after a failure or for a JSON null.
    static std::optional<Json> valueOf(const RestReply& reply);

private:
    void send(RestRequest request, const DatabasePath& path, bool withAuth, const Owner& owner,
              OnReply onReply);
    /// Sends the request with the session's id token, if there is one. A token that the database
    /// refuses as no longer valid is renewed and the request sent once more.
    void sendSigned(const RestRequest& request, Callback<const RestReply&> answer, bool isRetry);
    void dispatch(const RestRequest& request, std::function<void(const RestReply&)> onReply);

    Network& m_network;
    const Deployment::Database& m_settings;
    IdentitySession& m_session;
    std::string m_secret;
};

} // namespace virelle
