#pragma once

#include "engine/base/Time.h"

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace virelle {

struct LoadedSong;

/// One note of the prototype's song. Its times are milliseconds from the song's start.
struct PrototypeNote {
    int pitch = 0;
    Milliseconds start{0};
    Milliseconds duration{0};
    int channel = 0;
    int velocity = 0;

    bool operator==(const PrototypeNote&) const = default;
};

struct PrototypeStep {
    Milliseconds start{0};
    /// At least one; the engine sorts them highest first.
    std::vector<PrototypeNote> notes;
    /// What the other tracks play from this step on.
    std::vector<PrototypeNote> accompaniment;
};

/// A song as the fingerboard-rhythm prototype plays it: timed in milliseconds, not in ticks.
struct PrototypeSong {
    /// In time order, never empty.
    std::vector<PrototypeStep> melody;
    /// What sounds before the first step, timed from the song's start.
    std::optional<std::vector<PrototypeNote>> firtSection;
    /// The synthesizer channel of each track, by track name.
    std::map<std::string, int> tracks_channel;
};

/// Converts a loaded song through its whole tempo list: every start at the tempi that came before
/// it, every duration at the tempo in force where the note starts. A song without melody steps is
/// no song.
std::optional<PrototypeSong> toPrototypeSong(const LoadedSong& song);

} // namespace virelle
