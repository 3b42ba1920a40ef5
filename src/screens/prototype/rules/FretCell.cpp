#include "screens/prototype/rules/FretCell.h"

namespace virelle {

FretCell FretCell::forPitch(int pitch, int maxNote) {
    if (pitch > maxNote)
        return {0, 0};
    // Only a hidden step can show a pitch under the grid; it then plays itself at the lowest line.
    if (pitch < lowestPitch)
        return {stringCount - 1, openColumn};
    for (int string = 0; string < stringCount; ++string) {
        const int column = openPitches[string] + openColumn - pitch;
        if (column >= 0 && column <= openColumn)
            return {string, column};
    }
    return {0, 0};
}

} // namespace virelle
