#pragma once

#include "music/ChordRecord.h"

#include <vector>

/// The chord dictionary: twelve roots by twenty types, each with its fingerings. Every index counts
/// from 0.
///
///     chordsData::record(9, 1, 0).notes;   // A minor, the easiest way: 2, 2, 3, 0
namespace virelle::chordsData {

/// "C" to "B", whatever names the player has chosen for the notes.
const std::vector<std::string>& root();
/// "Major", "minor", "Major 7th"...
const std::vector<std::string>& type();
/// What follows the root in a chord symbol: "", "m", "M7"...
const std::string& shortName(int typeIndex);

/// The easiest first.
std::vector<ChordNotes> voicings(int rootIndex, int typeIndex);
ChordRecord record(int rootIndex, int typeIndex, int chordIndex);

/// The chords of a player who has chosen none yet.
std::vector<ChordRecord> defaultChords();

} // namespace virelle::chordsData
