#pragma once

#include <array>
#include <compare>

namespace virelle {

/// A cell of the prototype's fingerboard. Unlike the play-with-notes grid, string 0 is the
/// highest, and the last column, 10, is the open string: each column to its left is a semitone
/// higher.
struct FretCell {
    static constexpr int stringCount = 4;
    static constexpr int columnCount = 11;
    static constexpr int openColumn = columnCount - 1;
    static constexpr std::array<int, stringCount> openPitches{76, 69, 62, 55};
    static constexpr int lowestPitch = 55;
    static constexpr int highestPitch = 86;

    int string = 0;
    int column = 0;

    int pitch() const { return openPitches[string] + openColumn - column; }

    /// Where a step shows that pitch: above `maxNote` at the top left, below the grid on the open
    /// lowest string, and else in the first cell that holds it, so the higher string wins.
    static FretCell forPitch(int pitch, int maxNote = highestPitch);
    /// The first column of those shown when `fretActive` columns show, counted from the right.
    static int firstShownColumn(int fretActive) { return columnCount - fretActive; }
    /// The highest pitch of those columns.
    static int maxNoteFor(int fretActive) {
        return FretCell{0, firstShownColumn(fretActive)}.pitch();
    }

    auto operator<=>(const FretCell&) const = default;
};

} // namespace virelle
