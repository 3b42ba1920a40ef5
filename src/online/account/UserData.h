#pragma once

#include "engine/system/Calendar.h"
#include "online/account/UserProfile.h"

#include <map>

namespace virelle {

/// The account record of the player; empty until somebody plays or signs in.
struct UserData : UserProfile {
    /// The backend's user name, which also names a translator.
    std::optional<std::string> username;
    std::optional<std::string> userLang;
    int exp = 0;
    std::optional<std::string> countryCode;
    std::optional<std::string> countryName;
    /// The start and the song of the daily challenge whose reward was claimed.
    std::optional<EpochMilliseconds> timeRewarded;
    std::optional<std::string> songIdRewarded;
    /// By song id, the start of the daily challenge in which the song was completed.
    std::map<std::string, EpochMilliseconds> completedDailySong;
    std::optional<std::string> email;
    /// A translator's name.
    std::optional<std::string> name;
    std::optional<std::string> firebaseId;
    /// The backend's progress has been merged into the realtime database's account.
    bool mergedFromParse = false;
    /// The last play whose experience this record holds (see PlayGrant).
    std::optional<std::string> grantId;

    static UserData fromJson(JsonView json);
    Json toJson() const;

    bool operator==(const UserData&) const = default;
};

} // namespace virelle
