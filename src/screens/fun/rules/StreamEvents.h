#pragma once

#include "engine/base/Signal.h"
#include "engine/base/Time.h"

#include <array>
#include <optional>
#include <string_view>

namespace virelle {

/// The bow has taken a step's note, or is still drawing on the one that it took last.
struct ScoreReport {
    std::size_t step = 0;
    /// From 0 to 1. Absent while the last note of the song is held.
    std::optional<double> accuracy;
    bool longNote = false;

    bool operator==(const ScoreReport&) const = default;
};

/// Words for how a note was played.
inline constexpr std::array<std::string_view, 11> judgementTexts{
    "Perfect",  "Great",       "Good",        "Not Bad",      "Bad",          "Too Fast",
    "Too Slow", "Play Faster", "Play Slower", "Too Far Left", "Too Far Right"};

/// What the playing of a song reports. Steps are given by their index.
struct StreamEvents {
    Signal<const ScoreReport&> onScore;
    Signal<std::string_view> onMiss;
    /// A step's note has begun to sound, and has ended.
    Signal<std::size_t> noteStarted;
    Signal<std::size_t> noteFinished;
    /// The bow has stopped, which ends any hold.
    Signal<> stopEnterFrame;
    /// The share of the song that has gone by.
    Signal<double> progressChange;
    /// Virelle has moved on to this sector of the bow.
    Signal<std::size_t> setStringActive;
    /// A note is about to arrive: its string and its length.
    Signal<std::size_t, Milliseconds> checkAutoPlay;
    /// The channel and its new program.
    Signal<int, int> programChange;
    /// The last note is over and no finger holds the bow.
    Signal<> playComplete;
};

} // namespace virelle
