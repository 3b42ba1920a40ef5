/*
 * Reduces each melody step to one note on one string, and derives every note's place from the song
 * clock plus a shared lead-in. `advance` moves the clock and so all notes together, while
 * `moveStepToCheckPoint` shifts the lead-in alone. Distances stop at zero, which is what holds a
 * note on its check point until `advanceStep` passes it.
 */
#include "screens/fun/rules/NoteStream.h"

#include "music/Tuning.h"

#include <algorithm>
#include <cmath>

namespace virelle {

namespace {

constexpr double beatsPerHeight = 5;
constexpr int noteWindowSpan = 30;
/// In design units.
constexpr double zoneHeight = 60;
constexpr Milliseconds longestWithoutTail = 500ms;

/// The highest note that the instrument can play, else the highest of all.
const SongNote& chooseNote(const std::vector<SongNote>& notes, int lowestNote) {
    // Pairs compare the flag first, so any playable note beats any other. With a lowest note of 55
    // the window is 55 to 85: of 50, 62 and 90 it takes 62, and of 88 and 90 it takes 90. A step
    // needs at least one note.
    const auto rank = [lowestNote](const SongNote& note) {
        const bool isPlayable =
            note.pitch >= lowestNote && note.pitch <= lowestNote + noteWindowSpan;
        return std::pair(isPlayable, note.pitch);
    };
    return *std::max_element(notes.begin(), notes.end(),
                             [&](const auto& a, const auto& b) { return rank(a) < rank(b); });
}

std::size_t stringFor(int pitch, int lowestNote) {
    // Pitches below the lowest string go to the first string, and those beyond the last string's
    // interval stay on the last.
    const int fifths = std::max(0, pitch - lowestNote) / stringInterval;
    return std::min(static_cast<std::size_t>(fifths), violinStringCount - 1);
}

double endOf(const MelodyStep& step) {
    double end = step.tick;
    for (const SongNote& note : step.notes)
        end = std::max(end, note.start + note.duration);
    return end;
}

} // namespace

NoteStream::NoteStream(LoadedSong song, const StreamLayout& layout, int lowestNote)
    : m_song(std::move(song)), m_layout(layout),
      m_speed(layout.height / (beatsPerHeight * m_song.tick_per_beat)),
      m_songDuration(endOf(m_song.melody.at(m_song.melody.size() - 1))) {
    m_steps.reserve(m_song.melody.size());
    for (const MelodyStep& step : m_song.melody) {
        const SongNote& note = chooseNote(step.notes, lowestNote);
        m_steps.push_back({step.tick, note, stringFor(note.pitch, lowestNote)});
    }
    // After an introduction the first note arrives on time; without one it starts at the nut.
    const bool hasIntroduction = m_song.firstSection && !m_song.firstSection->empty();
    // Needs the steps filled above. With a string 600 long, a speed of 0.4 and a first tick of 0,
    // the lead-in is 1500 ticks, which puts the note 600 up its string at song position 0.
    if (!hasIntroduction)
        m_leadIn = lineOf(0).length() / m_speed - step(0).tick;
}

double NoteStream::progress() const {
    return m_songDuration > 0 ? m_clock.playTime() / m_songDuration : 0;
}

Milliseconds NoteStream::lengthOf(std::size_t index) const {
    return m_clock.tickToMs(step(index).note.duration);
}

bool NoteStream::hasTail(std::size_t index) const {
    // A note of exactly 500 ms has no tail.
    return lengthOf(index) > longestWithoutTail;
}

double NoteStream::leadOf(std::size_t index) const {
    return (getDeltaTime(index) + m_leadIn) * m_speed;
}

double NoteStream::distanceOf(std::size_t index) const {
    // The clamp gives an exact 0, which `isHeld` compares with.
    return std::max(0.0, leadOf(index));
}

Point NoteStream::positionOf(std::size_t index) const {
    return lineOf(index).pointAt(distanceOf(index));
}

bool NoteStream::isWithin(std::size_t index, double height) const {
    // Content y grows downwards, so a smaller y is higher up the string.
    return positionOf(index).y > lineOf(index).target.y - height * m_layout.unit;
}

bool NoteStream::isAtCheckPoint(std::size_t index) const {
    // Rounding the target down lets a note count as arrived within the last fraction of a unit,
    // such as 500.0 for a target of 500.3.
    return positionOf(index).y >= std::floor(lineOf(index).target.y);
}

bool NoteStream::isInZone(std::size_t index) const {
    return positionOf(index).y >= scoredPoint();
}

double NoteStream::checkAccuracy(std::size_t index) const {
    const double scoredDistance = lineOf(index).target.y - scoredPoint();
    // On the first string with a unit of 1 the zone is 60 long, so a note 15 above its check point
    // gives 45 / 60 = 0.75. Above the zone the result is 0.
    return std::max(0.0, (positionOf(index).y - scoredPoint()) / scoredDistance);
}

std::span<const TimedPatchChange> NoteStream::advance(Milliseconds elapsed) {
    return m_clock.advance(elapsed);
}

void NoteStream::moveStepToCheckPoint(std::size_t index) {
    // A note 200 away at a speed of 0.4 takes 500 ticks off the lead-in, and every later note
    // comes nearer by as much. The clock and `progress` stay as they are, and a note already on
    // its check point changes nothing.
    m_leadIn -= distanceOf(index) / m_speed;
}

const StringLine& NoteStream::lineOf(std::size_t index) const {
    return m_layout.strings[step(index).string];
}

double NoteStream::scoredPoint() const {
    // The first string's target sets one zone top for all strings.
    return m_layout.strings.front().target.y - zoneHeight * m_layout.unit;
}

} // namespace virelle
