#pragma once

#include "engine/net/Url.h"
#include "monkey/Chance.h"

#include <nlohmann/json.hpp>

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace virelle::test {

/// A player as the backend knows them: a Parse user with a session, and an account of the
/// identity service with its tokens, both signed in with the same Facebook account.
struct HostilePlayer {
    std::string name;
    std::string uid;
    std::string session;
    /// As the sign-in made it.
    std::string username;
    std::string facebookId;
    std::string facebookToken;
    std::string localId;
    std::string idToken;
    std::string refreshToken;
};

/// How a route takes its keys and the bearer's tokens.
enum class Keys {
    None,
    /// The app's keys in headers, and the bearer's session.
    Parse,
    /// The bearer's id token as `auth` in the query.
    Database,
    /// The bearer's session in a header.
    Storage,
    /// The identity service's key in the query.
    Identity,
    /// The bearer's access token of the sign-in stand-in.
    Bearer,
};

/// A request that the app sends, with its names left open: {uid}, {localId}, {facebookId} and
/// {name} are those of the player whom the request names; {ownUid}, {session}, {idToken},
/// {refreshToken} and {facebookToken} those of the player who bears it; {likesUp} and {likesDown}
/// the published song's like count a step up and down; {newcomerId} and
/// {newcomerToken} those of a Facebook player who has no account yet. A "#" in a key of an update
/// is where a number goes when the update is multiplied. "PATCH" goes as the app sends it, a POST
/// that says so.
struct Route {
    std::string name;
    std::string method;
    std::string path;
    Keys keys;
    std::string body;
    /// How often it is chosen, against the others.
    double weight = 1;
    /// Of a Parse class query, its `where`.
    std::string where;
    /// The app sends it, as it stands here: the door in front of Parse and the identity service
    /// lets it through. The others are an attacker's alone (files, sessions, password resets...).
    bool isApps = true;
};

/// The app's requests, of every service.
const std::vector<Route>& appRoutes();

/// One request as it goes on the wire, and what made it.
struct Attempt {
    std::string route;
    std::string method;
    /// Without the query.
    std::string path;
    NameValuePairs query;
    NameValuePairs headers;
    /// The body, when it is JSON: a text "\u0001raw:TEXT" stands for TEXT as it is, as a number
    /// that JSON carries and a double does not.
    std::optional<nlohmann::json> json;
    std::string body;
    bool isChunked = false;
    std::size_t chunkSize = 0;
    /// Its updates are multiplied that many times.
    int copies = 1;
    /// A refusal goes first on the same connection.
    bool isAfterRefusal = false;
    /// Sent by that many clients of the bearer at once.
    int burst = 1;
    /// Its client hangs up as soon as it has sent it.
    bool isHungUp = false;
    /// Its body goes compressed, as the header `Content-Encoding` says: "gzip" or "deflate".
    std::string encoding;

    /// Whose tokens it bears and whom it names, by index; -1 is nobody.
    int bearer = -1;
    int named = -1;
    std::vector<std::string> mutations;

    std::string bodyText() const;
    /// What makes its body one that its route does not take, as it arrives: longer than its
    /// route's bound, or, for Parse, deeper; "" when it is within them.
    std::string pastBound() const;
    /// The most that its route takes of a body, in bytes.
    std::size_t bound() const;
    std::string bytes() const;
    /// The request, its body shortened, and what was changed in it.
    std::string describe() const;
};

/// What the run knows that the requests name besides the players.
struct Scene {
    std::vector<HostilePlayer> players;
    /// Facebook players who have no account yet: each request names one of them.
    std::vector<HostilePlayer> newcomers;
    std::string applicationId;
    std::string restKey;
    std::string identityKey;
    std::int64_t now = 0;
    std::int64_t challengeStart = 0;
    /// The like count of the published song, as the app reads it before it likes or unlikes.
    std::int64_t likeCount = 0;
    /// Its play count, which a play moves a step up: {playsUp}.
    std::int64_t playCount = 0;
    std::string picture;
};

/// One way of changing a request. It answers false when the request has nothing that it changes.
/// Each is a family of change that every run sends.
struct Mutation {
    std::string name;
    double weight;
    std::function<bool(Chance&, Attempt&, const Scene&)> apply;
    /// The routes where it does the most, borne by a player and naming them, when it is sent
    /// for its family: two times in three it goes with one of these.
    std::vector<std::string> routes = {};
};

/// How a mutation of a request's address into one that no route has begins its description.
extern const std::string noAddress;

/// The ways of changing a request, each of them drawing on a table of hostile values.
const std::vector<Mutation>& mutations();

/// A request of the route, borne by `bearer` and naming `named` (either -1 for nobody).
Attempt attemptOf(const Route& route, const Scene& scene, int bearer, int named);
/// A request that the backend refuses and answers, to go before another on its connection.
std::string refusalBytes(Chance& chance, const Scene& scene);

} // namespace virelle::test
