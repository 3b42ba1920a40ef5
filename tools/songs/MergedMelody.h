#pragma once

#include "music/midi/MidiFile.h"

namespace virelle {

/// A song as an arranger might hand it over: the notes of the track named "melody" moved into the
/// next track that has notes, in time order, and the melody's own track gone. Throws
/// std::runtime_error when there is no such pair of tracks.
MidiFile withMelodyMerged(MidiFile notes);

} // namespace virelle
