/*
 * Turns a stored key into a set of pitch classes, so that testing a note takes one bit lookup.
 */
#include "screens/notes/board/ScaleTable.h"

#include "core/settings/SettingValues.h"
#include "music/ViolinNotes.h"

#include <algorithm>
#include <array>

namespace virelle {

namespace {

// Semitones above the key note.
constexpr std::array majorScale{0, 2, 4, 5, 7, 9, 11};
constexpr std::array minorScale{0, 2, 3, 5, 7, 8, 10};

} // namespace

ScaleTable::ScaleTable(const NoteScales& key) {
    const auto names = keyNames();
    const auto name = std::ranges::find(names, key.chordType);
    // Without a match `m_keyNote` stays empty, so no pitch counts as the key note.
    if (name == names.end()) {
        m_pitchClasses.set();
        return;
    }
    m_keyNote = static_cast<int>(name - names.begin());
    // D major, index 2, gives 2, 4, 6, 7, 9, 11 and, wrapped round, 1. Any scale type but "minor"
    // counts as major.
    for (const int interval : key.scaleType == "minor" ? minorScale : majorScale)
        m_pitchClasses.set(static_cast<std::size_t>((*m_keyNote + interval) % semitones));
}

std::vector<std::string> ScaleTable::keyNames() {
    return ViolinNotes::forLanguage("en").getChordList();
}

bool ScaleTable::contains(int pitch) const {
    return m_pitchClasses.test(static_cast<std::size_t>(pitch % semitones));
}

} // namespace virelle
