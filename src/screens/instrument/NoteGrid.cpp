/*
 * Maps between cells and pitches by way of the instrument's tuning, with nothing stored but the
 * instrument.
 */
#include "screens/instrument/NoteGrid.h"

#include "music/Tuning.h"

namespace virelle {

std::vector<Cell> NoteGrid::cells(int columns) {
    std::vector<Cell> all;
    for (int string = 0; string < stringCount; ++string) {
        for (int column = 0; column < columns; ++column)
            all.push_back({string, column});
    }
    return all;
}

int NoteGrid::pitchAt(Cell cell) const {
    return stoppedPitch(m_instrument, static_cast<std::size_t>(cell.string), cell.column);
}

std::optional<Cell> NoteGrid::getNotePosition(int pitch, std::optional<int> string) const {
    // Going down from the highest string makes the first match the highest one: with open strings
    // at 69 and 76, pitch 76 becomes column 0 of the upper, not column 7 of the lower.
    for (int candidate = stringCount - 1; candidate >= 0; --candidate) {
        const int column = pitch - pitchAt({candidate, 0});
        if (string.value_or(candidate) == candidate && column >= 0 && column < columnCount)
            return Cell{candidate, column};
    }
    return std::nullopt;
}

} // namespace virelle
