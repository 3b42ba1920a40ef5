#pragma once

#include "engine/io/Json.h"
#include "engine/system/Calendar.h"

#include <map>

namespace virelle {

struct SharedSongComment {
    /// The writer's database user id.
    std::string uid;
    std::string comment;
    EpochMilliseconds time = 0;

    bool operator==(const SharedSongComment&) const = default;
};

/// A recording that a player published, as the community's database keeps it.
struct SharedSongRecord {
    std::string songId;
    std::string title;
    /// Where storage keeps the MIDI file.
    std::string songPath;
    int revision = 0;
    /// The owner's database user id.
    std::string uid;
    /// The owner's country, or "POPULAR".
    std::string countryCode;
    int playCount = 0;
    int likeCount = 0;
    /// The database user ids of those who like it.
    std::map<std::string, bool> userLike;
    /// By entry id.
    std::map<std::string, SharedSongComment> comment;
    std::string lastComment;
    EpochMilliseconds updatedAt = 0;
    /// "accept" for a song that may be listed.
    std::string status;

    bool isAccepted() const { return status == "accept"; }
    bool isLikedBy(const std::string& firebaseId) const;

    static SharedSongRecord fromJson(JsonView json);
    Json toJson() const;
    bool operator==(const SharedSongRecord&) const = default;
};

} // namespace virelle
