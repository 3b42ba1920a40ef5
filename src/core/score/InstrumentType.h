#pragma once

#include "music/Instrument.h"
#include "music/SongNote.h"
#include "music/Tuning.h"

#include <string_view>
#include <vector>

namespace virelle {

/// What differs from one instrument to the next in files and on the wire, and the notes it plays.
struct InstrumentType {
    /// The member that holds a song's maximum score, or a player's best.
    const char* score;
    /// The members of the online catalogue with the part's storage path and its key.
    const char* file;
    const char* scale;
    /// The member that holds a recording's maximum score.
    const char* record;
    const char* star;
    /// What the file name of a downloaded part starts with.
    const char* prefix;
    /// The low end of the note window, a MIDI key.
    int lowestNote;

    int highestNote() const { return lowestNote + 30; }
};

inline constexpr PerInstrument<InstrumentType> instrumentTypes{
    {"scoreViolin", "violinFile", "scaleViolin", "recordViolin", "starViolin", "",
     lowestOpenString.violin},
    {"scoreViola", "violaFile", "scaleViola", "recordViola", "starViola", "viola_",
     lowestOpenString.viola},
    {"scoreCello", "celloFile", "scaleCello", "recordCello", "starCello", "cello_",
     lowestOpenString.cello},
};

/// Which of a melody step's notes the instrument plays: the first one in its note window, else
/// the very first. A step has at least one note.
const SongNote& getPlayNoteInStep(const std::vector<SongNote>& notes, Instrument instrument);

} // namespace virelle
