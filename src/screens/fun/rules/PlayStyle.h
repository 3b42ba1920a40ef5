#pragma once

#include "screens/instrument/StringLine.h"

namespace virelle {

/// How strokes are judged. It stays as it is from one song to the next.
struct PlayStyle {
    /// Magic Angle: every string counts as the note's string.
    bool modeMagic1 = false;
    /// Virelle: the notes play themselves, for no points.
    bool modeMagic2 = false;
    /// Auto Sustain: a taken note rings on to its written length.
    bool playStep = false;
    /// Keep Pulling: a note is never cut by the next, which needs a stroke of its own.
    bool revertDirection = false;

    /// Only a stroke in the direction that a note shows takes it, and for no points.
    bool includeDirection = false;
    /// Every stroke that takes no note sounds, on whatever string.
    bool keepRhythm = false;
    /// A note can be taken anywhere on its string; the stream jumps forward to it.
    bool turnOnTrigger = false;

    /// What a stroke without a note sounds on each string. A taken note writes its pitch here.
    struct FreePitches {
        int forward = 0;
        int backward = 0;
    };
    std::array<FreePitches, violinStringCount> stringNote{{{55, 57}, {62, 64}, {69, 71}, {76, 78}}};
};

} // namespace virelle
