/*
 * Pairs presses with releases and keeps the finished notes in ticks. A press waits in m_pressTimes
 * until recordNotes takes it out, and score puts the notes behind the track's opening events. A
 * note still held is not in the score.
 */
#include "screens/notes/record/Take.h"

#include "music/Instrument.h"

namespace virelle {

namespace {

constexpr int ticksPerQuarter = 96;
constexpr int channel = 1;
constexpr int velocity = 80;

} // namespace

void Take::setRecordStartTime(ButtonEvent press, Milliseconds time) {
    // A second finger on a held button ends its note and starts another.
    recordNotes(press, time);
    m_pressTimes[{press.string, press.id}] = time;
}

void Take::recordNotes(ButtonEvent release, Milliseconds time) {
    // Extracting removes the press, so a second release of the same button adds nothing.
    const auto pressed = m_pressTimes.extract({release.string, release.id});
    if (!pressed)
        return;
    const MidiNote note{.duration = toTicks(time - pressed.mapped()),
                        .channel = channel,
                        .pitch = release.id,
                        .velocity = velocity};
    m_notes.push_back({toTicks(pressed.mapped() - m_startTime), note});
}

MidiFile Take::score() const {
    if (m_notes.empty())
        return {};
    MidiTrack melody{{0, TrackName{"melody_41"}},
                     {0, PatchChange{channel, instrumentPrograms.violin}},
                     {0, SetTempo{m_tempo}}};
    melody.insert(melody.end(), m_notes.begin(), m_notes.end());
    // The loader refuses a file of one track.
    return {.division = ticksPerQuarter, .tracks = {std::move(melody), MidiTrack()}};
}

double Take::toTicks(Milliseconds time) const {
    // At 500000 microseconds per quarter, 250 ms make 250 * 1000 * 96 / 500000 = 48 ticks, half a
    // quarter.
    return time.count() * 1000 * ticksPerQuarter / m_tempo;
}

} // namespace virelle
