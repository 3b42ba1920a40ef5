/*
 * Converts a shared song between JSON and its struct, for the database's records as well as the
 * local cache, so the keys in fromJson and toJson have to match. Reading is lenient: a missing
 * field takes a default instead of failing the record.
 */
#include "online/firebase/SharedSongRecord.h"

#include <nlohmann/json.hpp>

namespace virelle {

namespace {

// Read as 64 bits because present-day milliseconds since the epoch do not fit a 32-bit int; a
// missing time becomes 0.
EpochMilliseconds millisecondsOf(JsonView json) {
    return json.integer64().value_or(0);
}

} // namespace

bool SharedSongRecord::isLikedBy(const std::string& firebaseId) const {
    const auto found = userLike.find(firebaseId);
    // An entry stored as false counts as no like, just as a missing entry does.
    return found != userLike.end() && found->second;
}

SharedSongRecord SharedSongRecord::fromJson(JsonView json) {
    // Designated initialisers must keep the struct's field order. A record without a status gets
    // an empty one and so fails isAccepted.
    SharedSongRecord record{.songId = json["songId"].text().value_or(""),
                            .title = json["title"].text().value_or(""),
                            .songPath = json["songPath"].text().value_or(""),
                            .revision = json["revision"].integer().value_or(0),
                            .uid = json["uid"].text().value_or(""),
                            .countryCode = json["countryCode"].text().value_or(""),
                            .playCount = json["playCount"].integer().value_or(0),
                            .likeCount = json["likeCount"].integer().value_or(0),
                            .lastComment = json["lastComment"].text().value_or(""),
                            .updatedAt = millisecondsOf(json["updatedAt"]),
                            .status = json["status"].text().value_or("")};
    for (const auto& [user, likes] : json["userLike"].members())
        record.userLike[user] = likes.flag().value_or(false);
    for (const auto& [id, entry] : json["comment"].members()) {
        record.comment[id] = {.uid = entry["uid"].text().value_or(""),
                              .comment = entry["comment"].text().value_or(""),
                              .time = millisecondsOf(entry["time"])};
    }
    return record;
}

Json SharedSongRecord::toJson() const {
    Json json{{"songId", songId},
              {"title", title},
              {"songPath", songPath},
              {"revision", revision},
              {"uid", uid},
              {"countryCode", countryCode},
              {"playCount", playCount},
              {"likeCount", likeCount},
              {"lastComment", lastComment},
              {"updatedAt", updatedAt},
              {"status", status}};
    // The first entry creates the userLike key, so a song without likes is written without it and
    // is read back with an empty map. The comments below work the same way.
    for (const auto& [user, likes] : userLike)
        json["userLike"][user] = likes;
    for (const auto& [id, entry] : comment) {
        json["comment"][id] = {
            {"uid", entry.uid}, {"comment", entry.comment}, {"time", entry.time}};
    }
    return json;
}

} // namespace virelle
