#include "online/simulator/DebugData.h"

#include <nlohmann/json.hpp>

namespace virelle {

namespace {

constexpr char backendRecords[] = R"({
  "facebookUser": {
    "objectId": "FbFixture1", "displayName": "Facebook Tester", "facebookId": "100000000000001",
    "providerId": "facebook.com", "username": "FacebookTester00000000001",
    "sessionToken": "r:0000000000000000000000001",
    "createdAt": "2026-01-01T00:00:00.000Z", "updatedAt": "2026-01-01T00:00:00.000Z"
  },
  "facebookFriends": [
    {"id": "100000000000011", "name": "Friend One"},
    {"id": "100000000000012", "name": "Friend Two"},
    {"id": "100000000000013", "name": "Friend Three"},
    {"id": "100000000000014", "name": "Friend Four"},
    {"id": "100000000000015", "name": "Friend Five"},
    {"id": "100000000000016", "name": "Friend Six"},
    {"id": "100000000000017", "name": "Friend Seven"}
  ],
  "googleUser": {
    "objectId": "GgFixture1", "displayName": "Google Tester", "googleId": "100000000000000000001",
    "providerId": "google.com", "username": "00000000000000000000000000000001",
    "photoUrl": "https://photos.invalid/1/photo.jpg",
    "createdAt": "2026-01-01T00:00:00.000Z", "updatedAt": "2026-01-01T00:00:00.000Z"
  }
})";

constexpr char identityRecords[] = R"({
  "googleUser": {
    "firebaseId": "GoogleTester0000000000000001", "googleId": "100000000000000000001",
    "displayName": "Google Tester", "email": "tester@example.org",
    "photoUrl": "https://photos.invalid/1/photo.jpg"
  },
  "linkedGoogleUser": {
    "uid": "LinkedGoogleTester0000000001", "googleId": "10000000000000000002",
    "displayName": "Linked Google Tester", "email": "linked-google@example.org",
    "photoUrl": "https://photos.invalid/2/photo.jpg"
  },
  "linkedFacebookUser": {
    "uid": "LinkedFacebookTester00000001", "googleId": "100000000000000000003",
    "facebookId": "100000000000003", "displayName": "Linked Facebook Tester",
    "email": "linked-facebook@example.org", "photoUrl": "https://photos.invalid/3/photo.jpg"
  },
  "anonymousUser": {"firebaseId": "AnonymousTester0000000000001"},
  "facebookFriends": [{"id": "100000000000011", "name": "Friend One"}],
  "friendUser": {
    "firebaseId": "FriendOne0000000000000000001", "facebookId": "100000000000011",
    "displayName": "Friend One"
  },
  "friendRecord": [{"songId": "ode_to_joy.rmid", "scoreViolin": "640", "starViolin": "2.0"}],
  "records": [{"songId": "ode_to_joy.rmid", "scoreViolin": "820", "starViolin": "2.5"}],
  "challengeSong": {"songId": "ode_to_joy.rmid", "index": "1"},
  "challengeRecord": {
    "name": "getNowChallengeRecords", "remain": "43200",
    "lastRecords": {"songId": "jingle_bells.rmid", "startTime": "1767225600000"},
    "currentRecords": {
      "songId": "ode_to_joy.rmid", "startTime": "1767312000000", "myChallengeRecord": 50
    }
  },
  "topHitList": {
    "name": "getTopHitSonglist",
    "result": [
      {"songId": "twinkle_twinkle.rmid", "playCount": "300"},
      {"songId": "ode_to_joy.rmid", "playCount": "200"},
      {"songId": "jingle_bells.rmid", "playCount": "100"}
    ]
  }
})";

constexpr char socialProfile[] = R"({
  "id": "100000000000001", "name": "Facebook Tester", "first_name": "Facebook",
  "last_name": "Tester", "email": "tester@example.org", "gender": "other", "locale": "en_US",
  "timezone": 0, "verified": true, "age_range": {"min": 21}, "link": "https://social.invalid/1",
  "updated_time": "2026-01-01T00:00:00+0000",
  "picture": {"data": {"is_silhouette": false, "url": "https://photos.invalid/1/photo.jpg"}}
})";

Json providerEntry(const Json& user, const char* providerId, const Json& id) {
    return {{"providerId", providerId},
            {"rawId", id},
            {"federatedId", id},
            {"email", user["email"]},
            {"photoUrl", user["photoUrl"]},
            {"displayName", user["displayName"]}};
}

Json accountInformation(const Json& user) {
    const Json profile = Json::parse(socialProfile);
    Json facebook = providerEntry(user, "facebook.com", profile["id"]);
    facebook["rawUserInfo"] = profile.dump();
    const Json account{
        {"localId", user["firebaseId"]},
        {"displayName", user["displayName"]},
        {"email", user["email"]},
        {"emailVerified", true},
        {"photoUrl", user["photoUrl"]},
        {"validSince", "1767225600"},
        {"createdAt", "1767225600000"},
        {"lastLoginAt", "1767225600000"},
        {"providerUserInfo",
         Json::array({providerEntry(user, "google.com", user["googleId"]), facebook})}};
    return {{"kind", "identitytoolkit#GetAccountInfoResponse"}, {"users", Json::array({account})}};
}

Json challengeEntries(int count) {
    Json entries = Json::array();
    for (int place = 1; place <= count; ++place) {
        entries.push_back({{"scoreViolin", std::to_string(1000 - 5 * place)},
                           {"user", {{"displayName", "Player " + std::to_string(place)}}}});
    }
    entries[0]["user"]["providerId"] = "password";
    entries[0]["user"]["photoUrl"] =
        "https://storage.invalid/avatar.jpg?alt=media&token=00000000-0000-4000-8000-000000000000";
    return entries;
}

} // namespace

Json parseDebugData(int exp) {
    Json data = Json::parse(backendRecords);
    data["facebookUser"]["exp"] = exp;
    data["googleUser"]["exp"] = exp;
    return data;
}

Json identityDebugData(int exp, EpochMilliseconds now) {
    Json data = Json::parse(identityRecords);
    for (const char* user :
         {"googleUser", "linkedGoogleUser", "linkedFacebookUser", "anonymousUser"})
        data[user]["exp"] = exp;
    data["facebookUser"] = parseDebugData(exp)["facebookUser"];
    data["facebookUser"].erase("providerId");
    data["facebookUser"].update(
        {{"songIdRewarded", "jingle_bells.rmid"}, {"timeRewarded", 1'767'225'600'000}});
    data["fakeResponseGetUserInfo"] = accountInformation(data["googleUser"]);
    data["challengeSong"]["updatedAt"] = now;
    data["challengeRecord"]["lastRecords"]["records"] = challengeEntries(3);
    data["challengeRecord"]["currentRecords"]["records"] = challengeEntries(100);
    return data;
}

} // namespace virelle
