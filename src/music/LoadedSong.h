#pragma once

#include "engine/base/Time.h"
#include "music/SongNote.h"
#include "music/midi/MidiConversions.h"

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace virelle {

/// The melody notes that start together, and what the other tracks play until the next step.
struct MelodyStep {
    double tick = 0;
    std::vector<SongNote> notes;
    /// The step's position in the melody, from 0.
    std::size_t index = 0;
    std::vector<SongNote> accompaniment;
};

struct TrackEntry {
    /// The General MIDI program, counted from 0.
    int id = 0;
    int channel = 0;
    bool isMelody = false;

    bool operator==(const TrackEntry&) const = default;
};

/// Track entries by track name.
using TrackData = std::map<std::string, TrackEntry>;

struct TimedPatchChange {
    double tick = 0;
    int channel = 0;
    int program = 0;

    bool operator==(const TimedPatchChange&) const = default;
};

/// A song cut into steps, ready for a play mode. All its times are MIDI ticks.
struct LoadedSong {
    std::vector<MelodyStep> melody;
    /// The accompaniment before the first step; only when that step starts after tick 0.
    std::optional<std::vector<SongNote>> firstSection;
    TrackData track_data;
    /// Ascending by tick.
    std::vector<TimedPatchChange> patch_change;
    /// Ascending by tick, at most one a tick, never empty.
    std::vector<TempoEvent> tempo_events{TempoEvent{}};
    int tick_per_beat = 1000;

    /// How long some ticks last at a tempo in microseconds per quarter note.
    Milliseconds ticksToTime(double ticks, int tempo) const {
        return Milliseconds(ticks * tempo / (1000.0 * tick_per_beat));
    }
    double timeToTicks(Milliseconds time, int tempo) const {
        return time.count() * 1000.0 * tick_per_beat / tempo;
    }
};

} // namespace virelle
