/*
 * Tries a step's notes in their given order; both ends of the window count, and an empty step
 * throws.
 */
#include "core/score/InstrumentType.h"

namespace virelle {

const SongNote& getPlayNoteInStep(const std::vector<SongNote>& notes, Instrument instrument) {
    const InstrumentType& type = instrumentTypes[instrument];
    for (const SongNote& note : notes) {
        if (note.pitch >= type.lowestNote && note.pitch <= type.highestNote())
            return note;
    }
    return notes.at(0);
}

} // namespace virelle
