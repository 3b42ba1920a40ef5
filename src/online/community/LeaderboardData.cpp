/*
 * Converts leaderboards between JSON and their three optional lists. Reading and writing walk the
 * same table of keys and members, and pass each list through a row converter.
 */
#include "online/community/LeaderboardData.h"

#include <nlohmann/json.hpp>

#include <array>

namespace virelle {

namespace {

using ListMember = std::optional<LeaderboardList> LeaderboardData::*;

// A new list needs its entry here, or it is neither read nor written.
constexpr std::array<std::pair<const char*, ListMember>, 3> lists{{
    {"listCountry", &LeaderboardData::listCountry},
    {"listGlobal", &LeaderboardData::listGlobal},
    {"listFriend", &LeaderboardData::listFriend},
}};

LeaderboardList readList(JsonView rows) {
    LeaderboardList list;
    for (const JsonView row : rows.items()) {
        // Rows without a user object are skipped, while a missing score or star count becomes 0.
        if (!row["user"].isObject())
            continue;
        list.push_back({.scoreViolin = row["scoreViolin"].integer().value_or(0),
                        .starViolin = row["starViolin"].number().value_or(0),
                        .user = UserProfile::fromJson(row["user"]),
                        .me = row["me"].flag().value_or(false)});
    }
    return list;
}

Json writeList(const LeaderboardList& list) {
    Json rows = Json::array();
    for (const LeaderboardRecord& record : list) {
        rows.push_back({{"scoreViolin", record.scoreViolin},
                        {"starViolin", record.starViolin},
                        {"user", record.user.toJson()}});
        // Written only when true, because `readList` takes a missing flag as false.
        if (record.me)
            rows.back()["me"] = true;
    }
    return rows;
}

} // namespace

LeaderboardData LeaderboardData::fromJson(JsonView json) {
    LeaderboardData data;
    for (const auto& [key, list] : lists) {
        // An empty array gives a list that is present but empty, a missing key leaves it unset.
        // `Charts` depends on this to recognise a reply without any list.
        if (json[key].isArray())
            data.*list = readList(json[key]);
    }
    return data;
}

Json LeaderboardData::toJson() const {
    Json json = Json::object();
    for (const auto& [key, list] : lists) {
        if (this->*list)
            json[key] = writeList(*(this->*list));
    }
    return json;
}

} // namespace virelle
