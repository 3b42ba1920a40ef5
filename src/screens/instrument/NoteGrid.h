#pragma once

#include "music/Instrument.h"

#include <compare>
#include <optional>
#include <vector>

namespace virelle {

/// A place on the fingerboard. String 0 is the lowest; column 0 is the open string, and each
/// further column sounds a semitone higher.
struct Cell {
    int string = 0;
    int column = 0;

    auto operator<=>(const Cell&) const = default;
};

/// Which pitch lies where on an instrument's fingerboard. The strings are a fifth apart, so the
/// last four columns of a string repeat the first four of the next.
class NoteGrid {
public:
    static constexpr int stringCount = 4;
    static constexpr int columnCount = 11;
    /// These hold each playable pitch once, and are on screen at every zoom.
    static constexpr int playableColumns = 7;

    explicit NoteGrid(Instrument instrument) : m_instrument(instrument) {}

    /// The cells of the first columns, string by string.
    static std::vector<Cell> cells(int columns = columnCount);

    int pitchAt(Cell cell) const;
    int minNote() const { return pitchAt({}); }
    int maxNote() const { return pitchAt({stringCount - 1, playableColumns - 1}); }
    bool isPlayable(int pitch) const { return pitch >= minNote() && pitch <= maxNote(); }
    /// Where a pitch lies on that string, or else on the highest string that has it.
    std::optional<Cell> getNotePosition(int pitch, std::optional<int> string = {}) const;

private:
    Instrument m_instrument;
};

} // namespace virelle
