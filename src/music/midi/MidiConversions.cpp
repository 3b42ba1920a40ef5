/*
 * Turns event lists into note lists and ticks into milliseconds. Pairing matches each note end
 * with the oldest open note of the same channel and key, while the time conversion lays the tempo
 * changes of all tracks out as consecutive spans and looks up each event's span. The conversion
 * rescales event times but not the durations of finished notes, so it has to run before the
 * pairing.
 */
#include "music/midi/MidiConversions.h"

#include <algorithm>
#include <map>
#include <optional>

namespace virelle {
namespace {

/// The notes of one key on one channel that still wait for their end. The oldest ends first.
class OpenNotes {
public:
    void add(std::size_t position) { m_positions.push_back(position); }

    std::optional<std::size_t> takeOldest() {
        if (m_oldest == m_positions.size())
            return std::nullopt;
        return m_positions[m_oldest++];
    }

private:
    std::vector<std::size_t> m_positions;
    // Moves forward instead of erasing, so taking a note shifts nothing.
    std::size_t m_oldest = 0;
};

/// Works in place, since a note list is never longer than its event list.
void pairNotes(MidiTrack& track) {
    const double trackEnd = track.empty() ? 0 : track.back().time;
    std::map<int, OpenNotes> open;
    // Both the count of events kept and the next place to write. It never passes the event being
    // read, so nothing unread is overwritten.
    std::size_t length = 0;

    const auto endNote = [&](int channel, int pitch, double time) {
        // An end without an open note is ignored.
        if (const auto position = open[channel * midiKeyCount + pitch].takeOldest())
            track[*position].as<MidiNote>()->duration = time - track[*position].time;
    };
    for (MidiEvent& event : track) {
        const auto* on = event.as<NoteOn>();
        if (on && on->velocity > 0) {
            open[on->channel * midiKeyCount + on->pitch].add(length);
            // Copied before the write below, which may overwrite the very event that `on` points
            // into. The duration is provisional, up to the end of the track, until an end is
            // found.
            const MidiNote note{trackEnd - event.time, on->channel, on->pitch, on->velocity};
            track[length++] = {event.time, note};
        } else if (on) {
            endNote(on->channel, on->pitch, event.time);
        } else if (const auto* off = event.as<NoteOff>()) {
            endNote(off->channel, off->pitch, event.time);
        } else if (MidiEvent& place = track[length++]; &place != &event) {
            place = std::move(event);
        }
    }
    track.resize(length);
}

/// A stretch of the song at one tempo.
struct TempoSpan {
    double tick = 0;
    double milliseconds = 0;
    double millisecondsPerTick = 0;

    // With division 500 the default tempo gives 1 ms a tick. If 250000 follows at tick 1000, tick
    // 1200 lies at 1000 + 200 * 0.5 = 1100 ms.
    double millisecondsAt(double at) const {
        return milliseconds + (at - tick) * millisecondsPerTick;
    }
};

std::vector<TempoSpan> tempoSpans(const MidiFile& file) {
    const auto perTick = [&](int tempo) { return tempo / (1000.0 * file.division); };
    std::vector<TempoSpan> spans{{0, 0, perTick(defaultMidiTempo)}};
    for (const auto& [tick, tempo] : tempoChanges(file))
        spans.push_back({tick, spans.back().millisecondsAt(tick), perTick(tempo)});
    return spans;
}

} // namespace

std::vector<TempoEvent> tempoChanges(const MidiFile& file) {
    std::map<double, int> tempoByTick;
    for (const MidiTrack& track : file.tracks) {
        for (const MidiEvent& event : track) {
            if (const auto* change = event.as<SetTempo>())
                tempoByTick[event.time] = change->tempo;
        }
    }
    std::vector<TempoEvent> changes;
    for (const auto& [tick, tempo] : tempoByTick)
        changes.push_back({tick, tempo});
    return changes;
}

MidiFile toNotes(MidiFile events) {
    for (MidiTrack& track : events.tracks)
        pairNotes(track);
    return events;
}

MidiFile toMilliseconds(MidiFile events) {
    constexpr int quarterNoteASecond = 1'000'000;
    const auto spans = tempoSpans(events);
    const auto isBefore = [](double tick, const TempoSpan& span) { return tick < span.tick; };
    for (MidiTrack& track : events.tracks) {
        for (MidiEvent& event : track) {
            const auto next =
                std::upper_bound(spans.begin() + 1, spans.end(), event.time, isBefore);
            event.time = std::prev(next)->millisecondsAt(event.time);
            if (auto* change = event.as<SetTempo>())
                change->tempo = quarterNoteASecond;
        }
    }
    if (!events.tracks.empty())
        events.tracks.front().insert(events.tracks.front().begin(),
                                     {0, SetTempo{quarterNoteASecond}});
    events.division = 1000;
    return events;
}

} // namespace virelle
