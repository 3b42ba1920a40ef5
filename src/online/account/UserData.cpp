/*
 * Turns the account record into JSON and back. UserProfile handles its own share first, then both
 * directions walk one table of text fields, so that a key cannot differ between reading and
 * writing. The other fields are handled one by one in each direction.
 */
#include "online/account/UserData.h"

#include "online/backend/Wire.h"

#include <array>

namespace virelle {

namespace {

using TextField = std::optional<std::string> UserData::*;

// The size must match the rows: a larger one would leave null entries at the end, which the loops
// would use.
constexpr std::array<std::pair<const char*, TextField>, 9> textFields{{
    {"username", &UserData::username},
    {"userLang", &UserData::userLang},
    {"countryCode", &UserData::countryCode},
    {"countryName", &UserData::countryName},
    {"songIdRewarded", &UserData::songIdRewarded},
    {"email", &UserData::email},
    {"name", &UserData::name},
    {"firebaseId", &UserData::firebaseId},
    {"grantId", &UserData::grantId},
}};

} // namespace

UserData UserData::fromJson(JsonView json) {
    UserData data{UserProfile::fromJson(json)};
    for (const auto& [key, field] : textFields)
        data.*field = json[key].text();
    // A missing or negative value becomes 0.
    data.exp = std::max(json["exp"].integer().value_or(0), 0);
    data.timeRewarded = json["timeRewarded"].integer64();
    data.mergedFromParse = json["mergedFromParse"].flag().value_or(false);
    for (const auto& [songId, startTime] : json["completedDailySong"].members()) {
        if (const auto time = startTime.integer64())
            data.completedDailySong[songId] = *time;
    }
    return data;
}

Json UserData::toJson() const {
    Json json = UserProfile::toJson();
    for (const auto& [key, field] : textFields)
        setIfPresent(json, key, this->*field);
    setIfPresent(json, "timeRewarded", timeRewarded);
    // Values equal to their defaults are left out, and reading puts the same defaults back.
    if (exp != 0)
        json["exp"] = exp;
    if (mergedFromParse)
        json["mergedFromParse"] = true;
    if (!completedDailySong.empty())
        json["completedDailySong"] = completedDailySong;
    return json;
}

} // namespace virelle
