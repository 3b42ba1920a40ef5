#pragma once

#include <array>
#include <optional>
#include <string>

namespace virelle {

/// A fingering, from the lowest string to the highest: semitones above the open string, or nothing
/// for a string that is not played.
using ChordNotes = std::array<std::optional<int>, 4>;

/// One chosen chord, as the picker sends it, the slot bar keeps it and the settings store it.
struct ChordRecord {
    static constexpr int rootCount = 12;
    static constexpr int typeCount = 20;

    /// Positions in the chord dictionary, from 0: the root, the type and the voicing.
    int rootIndex = 0;
    int typeIndex = 0;
    int chordIndex = 0;
    std::string root;
    std::string type;
    std::string shortName;
    ChordNotes notes;

    bool operator==(const ChordRecord&) const = default;
};

} // namespace virelle
