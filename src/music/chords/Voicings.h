#pragma once

#include "music/ChordRecord.h"
#include "music/Instrument.h"

#include <vector>

namespace virelle {

/// No fingering stops a string farther up than this many semitones.
inline constexpr int highestChordStop = 13;

/// Every way in which one hand can finger a chord on an instrument's four strings, the easiest
/// first. The intervals are semitones above the root, which is a pitch class with C as 0.
///
/// A fingering sounds every tone of the chord and no other, rising from string to string; a chord
/// of five tones goes without its fifth. Only an outer string is left out, as the bow cannot skip.
std::vector<ChordNotes> findVoicings(Instrument instrument, int root,
                                     const std::vector<int>& intervals);

} // namespace virelle
