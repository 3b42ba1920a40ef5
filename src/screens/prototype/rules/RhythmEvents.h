#pragma once

#include "engine/base/Signal.h"

#include <cstddef>

namespace virelle {

/// What the prototype's rules tell the pictures. Steps are counted from 0.
struct RhythmEvents {
    /// A step has its note now, at the step's `y`.
    Signal<std::size_t> stepCreated;
    /// A finger holds the step's note.
    Signal<std::size_t> stepStruck;
    /// The finger has let go: the note fades as it falls on.
    Signal<std::size_t> stepReleased;
    /// A hidden step has played itself and leaves.
    Signal<std::size_t> stepRemoved;
    /// A step has become hidden and plays itself from now on.
    Signal<std::size_t> stepHidden;
    /// The alpha of a string, from 0.
    Signal<int, double> stringLit;
    /// The alpha of a step's hint.
    Signal<std::size_t, double> hintLit;
    /// The last step has been played.
    Signal<> playComplete;
};

/// Where the prototype's strings lie on screen, as the layout has them now.
class RhythmBoard {
public:
    virtual ~RhythmBoard() = default;
    virtual double stringY(int string) const = 0;
    virtual double stringHeight(int string) const = 0;
    /// The line at which a note of that string waits.
    double checkLine(int string) const { return stringY(string) - 0.2 * stringHeight(string); }
};

} // namespace virelle
