#pragma once

#include "music/ChordRecord.h"
#include "music/Instrument.h"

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

/// The easiest first. Each instrument has as many of a chord as the violin.
std::vector<ChordNotes> voicings(Instrument instrument, int rootIndex, int typeIndex);
/// A record keeps the violin's fingering, whatever instrument the player has chosen.
ChordRecord record(int rootIndex, int typeIndex, int chordIndex);
/// How a chosen chord is fingered on an instrument: the record's own fingering on the violin,
/// and the voicing at the same position on the others. None where the chord is unknown.
ChordNotes notesOn(Instrument instrument, const ChordRecord& chord);

/// The chords of a player who has chosen none yet.
std::vector<ChordRecord> defaultChords();

} // namespace virelle::chordsData
