#pragma once

#include "online/account/UserProfile.h"

namespace virelle {

/// A recording that a player has published.
struct SharedSong {
    /// The folder of its upload.
    std::string songId;
    std::string title;
    std::optional<std::string> author;
    std::optional<std::string> countryCode;
    /// The storage path of the MIDI file.
    std::string violinFile;
    /// These two are the backend's to fill.
    int revision = 1;
    UserProfile owner;
};

} // namespace virelle
