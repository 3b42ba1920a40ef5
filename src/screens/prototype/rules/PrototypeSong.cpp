/*
 * Turns a song timed in ticks into one timed in milliseconds. The tempo list first becomes a table
 * of spans, each with the time at which it begins, and the starts and durations of the notes are
 * then worked out from that table. The result is no song at all if the melody is empty or even one
 * step lacks notes.
 */
#include "screens/prototype/rules/PrototypeSong.h"

#include "music/LoadedSong.h"

#include <algorithm>

namespace virelle {

namespace {

/// The tempo list as a table of when each tempo begins, in ticks and in milliseconds.
class TempoTimeline {
public:
    // Each change adds the time since the one before, at the tempo that held until then: with
    // changes at ticks 0 and 960, the second span begins after 960 ticks at the first tempo.
    // Changes must come in tick order, as `spanAt` searches by tick.
    explicit TempoTimeline(const LoadedSong& song) : m_song(song) {
        Milliseconds time{0};
        double tick = 0;
        int tempo = defaultMidiTempo;
        for (const TempoEvent& change : song.tempo_events) {
            time += song.ticksToTime(change.tick - tick, tempo);
            tick = change.tick;
            tempo = change.tempo;
            m_spans.push_back({.tick = tick, .time = time, .tempo = tempo});
        }
        // A list that starts after tick 0 holds the file's default tempo until then.
        if (m_spans.empty() || m_spans.front().tick > 0)
            m_spans.insert(m_spans.begin(), Span{});
    }

    Milliseconds timeAt(double tick) const {
        const Span& span = spanAt(tick);
        return span.time + m_song.ticksToTime(tick - span.tick, span.tempo);
    }

    // A note from tick 900 that lasts 120 ticks is measured wholly at the tempo of tick 900, even
    // with a change at 960.
    Milliseconds lengthAt(double tick, double ticks) const {
        return m_song.ticksToTime(ticks, spanAt(tick).tempo);
    }

    PrototypeNote convert(const SongNote& note) const {
        return {.pitch = note.pitch,
                .start = timeAt(note.start),
                .duration = lengthAt(note.start, note.duration),
                .channel = note.channel,
                .velocity = note.velocity};
    }

    std::vector<PrototypeNote> convert(const std::vector<SongNote>& notes) const {
        std::vector<PrototypeNote> converted;
        converted.reserve(notes.size());
        for (const SongNote& note : notes)
            converted.push_back(convert(note));
        return converted;
    }

private:
    struct Span {
        double tick = 0;
        Milliseconds time{0};
        int tempo = defaultMidiTempo;
    };

    // The last span that begins at or before the tick, so a tick right on a change has the new
    // tempo. The constructor leaves at least one span, so `front` is valid.
    const Span& spanAt(double tick) const {
        const auto after = std::ranges::upper_bound(m_spans, tick, {}, &Span::tick);
        return after == m_spans.begin() ? m_spans.front() : *std::prev(after);
    }

    // Held by reference, so the song must outlive the timeline.
    const LoadedSong& m_song;
    std::vector<Span> m_spans;
};

} // namespace

std::optional<PrototypeSong> toPrototypeSong(const LoadedSong& song) {
    if (song.melody.empty())
        return std::nullopt;
    const TempoTimeline timeline(song);
    PrototypeSong converted;
    converted.melody.reserve(song.melody.size());
    for (const MelodyStep& step : song.melody) {
        if (step.notes.empty())
            return std::nullopt;
        converted.melody.push_back({.start = timeline.timeAt(step.tick),
                                    .notes = timeline.convert(step.notes),
                                    .accompaniment = timeline.convert(step.accompaniment)});
    }
    if (song.firstSection)
        converted.firtSection = timeline.convert(*song.firstSection);
    for (const auto& [name, track] : song.track_data)
        converted.tracks_channel[name] = track.channel;
    return converted;
}

} // namespace virelle
