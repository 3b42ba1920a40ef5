/*
 * Moves the play clock in `frame`, makes the steps that come within reach and lets them fall,
 * while `fingerPress` turns touches into struck, held and released notes. `m_currentStepIndex` is
 * the next step to play; a strike moves it on, and so does a hidden step that arrives. A visible
 * step that reaches its line unplayed sets `m_allStepStopped`, and the stream stands still until a
 * strike, or the step turning hidden, clears it. Call `prepare` before the first frame, since
 * `frame` never makes step 0.
 */
#include "screens/prototype/rules/RhythmRun.h"

#include <algorithm>

namespace virelle {

namespace {

constexpr Milliseconds sustainExtension = 2000ms;
/// In design units: a written gap that takes a note longer than this to fall is a long one.
constexpr double longGapHeight = 2 * 100;

constexpr double dimmedString = 0.2;
constexpr double playedHint = 0.5;

SongNote toSongNote(const PrototypeNote& note) {
    return {.pitch = note.pitch, .channel = note.channel, .velocity = note.velocity};
}

// Names are tried in the map's sorted order and the first that contains "melody" in lower case
// wins; without one the channel is 1.
int melodyChannelOf(const PrototypeSong& song) {
    for (const auto& [name, channel] : song.tracks_channel) {
        if (name.find("melody") != std::string::npos)
            return channel;
    }
    return 1;
}

} // namespace

// Members are filled in the order the header declares them, so `m_song` is ready for the ones that
// read it. The long gap is the time a fall of that height takes: at speed 0.2 and scale 1, 200
// units take 1000 ms. The speed must be above zero.
RhythmRun::RhythmRun(PrototypeSong song, const Setting& setting)
    : m_song(std::move(song)), m_steps(m_song.melody.size()), m_board(setting.board),
      m_events(setting.events), m_speed(setting.speed),
      m_renderRangeInTime(setting.renderRangeInTime),
      m_maxNote(FretCell::maxNoteFor(setting.fretActive)), m_fretActive(setting.fretActive),
      m_melodyChannel(melodyChannelOf(m_song)),
      m_music({.sound = m_sound,
               .noteOffs = m_noteOffs,
               .playTime = [this] { return m_playTime; },
               .longGap = Milliseconds(longGapHeight * setting.deviceScale / setting.speed)}) {
    // Highest first, so `front` is a step's top pitch and the search in `createNotesForStep` meets
    // the highest shown pitch first.
    for (PrototypeStep& step : m_song.melody)
        std::ranges::stable_sort(step.notes, std::greater{}, &PrototypeNote::pitch);
}

void RhythmRun::prepare() {
    if (!m_steps.empty() && !m_steps[0].rendered)
        createNotesForStep(0, 0);
}

RhythmRun::~RhythmRun() {
    silence();
}

void RhythmRun::start() {
    m_isPlaying = true;
    // Only once: a resume must not bring the introduction back over the song.
    if (!std::exchange(m_introductionPlayed, true) && m_song.firtSection)
        m_music.playStepMusic(*m_song.firtSection, 0ms, 1);
    m_music.resumeTimers();
}

void RhythmRun::stop() {
    m_isPlaying = false;
    m_music.pauseTimers();
    if (!isAllPlayed()) {
        const PrototypeStep& current = m_song.melody[m_currentStepIndex];
        for (const auto* notes : {&current.notes, &current.accompaniment}) {
            for (const PrototypeNote& note : *notes)
                m_sound.release(toSongNote(note));
        }
    }
    m_noteOffs.stopExtendedMusic();
}

// The timers go first, so no accompaniment starts after the release. Touch entries lose their note
// but stay in the map, so a finger still down is followed when it moves.
void RhythmRun::silence() {
    m_music.stopMusicTimers();
    m_noteOffs.stopExtendedMusic();
    m_sound.releaseAll();
    for (auto& [finger, note] : m_touchInfo)
        note.reset();
}

void RhythmRun::frame(Milliseconds elapsed) {
    // The clock runs on even while the stream halts, so sounding notes still come to their end.
    m_playTime += elapsed;
    m_noteOffs.checkTimers(m_playTime);
    if (m_allStepStopped || !m_isPlaying || m_steps.empty())
        return;
    // Once all steps are played the index equals the count; the clamp keeps the last note falling.
    const std::size_t current = std::min(m_currentStepIndex, m_steps.size() - 1);
    if (m_currentStepIndex == 0)
        lightFirstPlayable();
    const std::size_t last = renderAhead(current);
    const double distance = elapsed.count() * m_speed;
    // Begins one step back, so the note just played can fall on once it is let go.
    for (std::size_t index = current == 0 ? 0 : current - 1; index <= last; ++index) {
        if (!moveStep(index, distance))
            return;
    }
}

void RhythmRun::lightFirstPlayable() {
    if (const auto first = nextPlayable(m_currentStepIndex)) {
        m_events.stringLit.emit(m_steps[*first].cell.string, 1);
        m_events.hintLit.emit(*first, 1);
    }
}

std::size_t RhythmRun::renderAhead(std::size_t current) {
    std::size_t last = current;
    const Milliseconds currentStart = m_song.melody[current].start;
    // From 1, since each step is placed by the one before it, which must already be made.
    for (std::size_t index = std::max<std::size_t>(current, 1);
         index < m_steps.size() && m_song.melody[index].start - currentStart <= m_renderRangeInTime;
         ++index) {
        if (!m_steps[index].rendered)
            createNotesForStep(index, getDistanceForNextStep(index - 1, index));
        last = index;
    }
    return last;
}

bool RhythmRun::moveStep(std::size_t index, double distance) {
    Step& step = m_steps[index];
    if (!step.rendered)
        return true;
    // At its line, a step that was struck and let go falls on, a held one stays, a hidden one has
    // already played, and an unstruck one halts the stream.
    if (step.reachCheckPoint) {
        if (!step.holding && step.touched)
            step.y += distance;
        else if (!step.holding && !step.hidden)
            m_allStepStopped = true;
        return true;
    }
    if (!step.holding)
        step.y += distance;
    if (step.y < m_board.checkLine(step.cell.string))
        return true;
    if (step.hidden) {
        playItself(index);
        return !isAllPlayed();
    }
    step.reachCheckPoint = m_playTime;
    // A note struck before it arrived lies behind the current index and halts nothing.
    if (index >= m_currentStepIndex)
        m_allStepStopped = true;
    return true;
}

void RhythmRun::playItself(std::size_t index) {
    Step& step = m_steps[index];
    for (const PrototypeNote& note : m_song.melody[index].notes)
        m_sound.play(toSongNote(note), note.duration);
    m_music.prePlayStepMusic(m_song.melody, index);
    m_events.stepRemoved.emit(index);
    m_allStepStopped = false;
    step.reachCheckPoint = m_playTime;
    m_currentStepIndex = std::max(m_currentStepIndex, index + 1);
    if (isAllPlayed()) {
        m_events.playComplete.emit();
        return;
    }
    // Dimmed before the next is lit: if both steps share a string, it must end up bright.
    m_events.stringLit.emit(step.cell.string, dimmedString);
    if (const auto next = nextPlayable(m_currentStepIndex))
        m_events.stringLit.emit(m_steps[*next].cell.string, 1);
}

void RhythmRun::createNotesForStep(std::size_t index, double distance) {
    Step& step = m_steps[index];
    const auto& notes = m_song.melody[index].notes;
    // With 6 columns shown, `m_maxNote` is 76 + 10 - 5 = 81: a step with 83 and 79 shows 79, on
    // string 0 in column 7. With 83 alone it would be hidden and keep 83 as its `id`, in cell 0,
    // 0.
    const auto shown = std::ranges::find_if(notes, [this](const PrototypeNote& note) {
        return note.pitch >= FretCell::lowestPitch && note.pitch <= m_maxNote;
    });
    step.hidden = shown == notes.end();
    step.id = step.hidden ? notes.front().pitch : shown->pitch;
    step.cell = FretCell::forPitch(step.id, m_maxNote);
    step.y = index == 0 ? 0 : m_board.checkLine(step.cell.string) - distance;
    step.rendered = true;
    m_events.stepCreated.emit(index);
}

// The previous note's distance from its string plus the written gap as a height: 100 units and 500
// ms at speed 0.2 make 200, so the next note starts 200 above its own check line.
double RhythmRun::getDistanceForNextStep(std::size_t index, std::size_t next) const {
    const Step& step = m_steps[index];
    const Milliseconds gap = m_song.melody[next].start - m_song.melody[index].start;
    return std::abs(step.y - m_board.stringY(step.cell.string)) + gap.count() * m_speed;
}

void RhythmRun::fingerPress(TouchPhase phase, TouchId finger, std::optional<FretCell> cell) {
    // A finger that lifts while the game stands still must not leave its note sounding.
    const bool isRelease = phase == TouchPhase::Ended || phase == TouchPhase::Cancelled;
    if (!m_isPlaying && !isRelease)
        return;
    switch (phase) {
    case TouchPhase::Began: {
        if (isAllPlayed())
            return;
        std::optional<SongNote> note;
        if (cell)
            note = strike(finger, *cell);
        // A touch that misses the step still sounds its cell, at the previous step's velocity, but
        // the stream does not advance.
        if (cell && !note) {
            note = touchNote(cell->pitch(), previousVelocity());
            m_sound.strike(*note);
        }
        // Stored even without a note, since `Moved` ignores a finger that has no entry.
        m_touchInfo[finger] = note;
        break;
    }
    case TouchPhase::Moved: {
        if (isAllPlayed())
            return;
        const auto sounding = m_touchInfo.find(finger);
        if (sounding == m_touchInfo.end())
            return;
        const std::optional<int> pitch = cell ? std::optional(cell->pitch()) : std::nullopt;
        std::optional<SongNote>& note = sounding->second;
        // Compared by pitch, so a slide between two cells of one pitch does not sound it anew. A
        // slide sounds notes but never plays a step; that takes a new touch.
        if (pitch == (note ? std::optional(note->pitch) : std::nullopt))
            return;
        if (note)
            m_sound.release(*note);
        note.reset();
        if (pitch) {
            note = touchNote(*pitch, previousVelocity());
            m_sound.strike(*note);
        }
        break;
    }
    case TouchPhase::Ended:
    case TouchPhase::Cancelled:
        release(finger);
        break;
    }
}

// The pitch decides, not the cell, so the same pitch on another string counts, and the note need
// not have reached its line. The caller must rule out `isAllPlayed` first, or the index lies past
// the steps.
std::optional<SongNote> RhythmRun::strike(TouchId finger, const FretCell& cell) {
    const std::size_t index = m_currentStepIndex;
    Step& step = m_steps[index];
    if (!step.rendered || step.hidden || cell.pitch() != step.id)
        return std::nullopt;
    const auto& notes = m_song.melody[index].notes;
    const auto struck = std::ranges::find(notes, step.id, &PrototypeNote::pitch);
    const SongNote sounding = touchNote(cell.pitch(), struck->velocity);
    m_sound.strike(sounding);
    // A struck first step schedules no accompaniment and records no time, so the second keeps its
    // written spacing.
    if (index > 0)
        m_music.prePlayStepMusic(m_song.melody, index);
    step.holding = true;
    step.touchId = finger;
    m_heldSteps[finger] = index;
    m_events.stepStruck.emit(index);
    m_allStepStopped = false;
    // Made now even if it lies beyond the render range: `nextPlayable` stops at the first step not
    // yet made and would find nothing to light.
    if (index + 1 < m_steps.size() && !m_steps[index + 1].rendered)
        createNotesForStep(index + 1, getDistanceForNextStep(index, index + 1));
    ++m_currentStepIndex;
    switchLitString(index);
    return sounding;
}

void RhythmRun::switchLitString(std::size_t from) {
    const auto next = nextPlayable(m_currentStepIndex);
    if (!next)
        return;
    m_events.hintLit.emit(from, playedHint);
    m_events.stringLit.emit(m_steps[from].cell.string, dimmedString);
    m_events.stringLit.emit(m_steps[*next].cell.string, 1);
    m_events.hintLit.emit(*next, 1);
}

void RhythmRun::release(TouchId finger) {
    if (const auto held = m_heldSteps.extract(finger)) {
        Step& step = m_steps[held.mapped()];
        step.holding = false;
        step.touched = true;
        m_events.stepReleased.emit(held.mapped());
    }
    // After a slide this note differs from the one the finger struck, so it is looked up apart
    // from the held step.
    if (const auto sounding = m_touchInfo.extract(finger); sounding && sounding.mapped())
        m_sound.release(*sounding.mapped());
    // A last step that was struck completes the song when a finger lifts, not at the strike
    // itself.
    if (isAllPlayed() && m_isPlaying)
        m_events.playComplete.emit();
}

std::optional<std::size_t> RhythmRun::nextPlayable(std::size_t from) const {
    for (std::size_t index = from; index < m_steps.size() && m_steps[index].rendered; ++index) {
        if (!m_steps[index].hidden)
            return index;
    }
    return std::nullopt;
}

// Only steps from the current one on are touched, and one that is hidden stays so when more
// columns show again. With 6 columns the first shown is 5: a note in column 4 becomes hidden, one
// in column 5 stays.
void RhythmRun::changeNotePos(int fretActive) {
    m_fretActive = fretActive;
    m_maxNote = FretCell::maxNoteFor(fretActive);
    const int firstShown = FretCell::firstShownColumn(fretActive);
    for (std::size_t index = m_currentStepIndex; index < m_steps.size() && m_steps[index].rendered;
         ++index) {
        Step& step = m_steps[index];
        if (step.reachCheckPoint)
            step.y = m_board.checkLine(step.cell.string);
        if (step.hidden || step.cell.column >= firstShown)
            continue;
        step.hidden = true;
        // A note that waits at its line would otherwise wait for ever: it can no longer be
        // struck, and it plays itself only as it arrives.
        if (step.reachCheckPoint) {
            step.reachCheckPoint.reset();
            m_allStepStopped = false;
        }
        m_events.stepHidden.emit(index);
    }
}

void RhythmRun::extendSustainingForStep(std::size_t step) {
    m_noteOffs.extend(step, sustainExtension);
}

SongNote RhythmRun::touchNote(int pitch, int velocity) const {
    return {.pitch = pitch, .channel = m_melodyChannel, .velocity = velocity};
}

// Takes the highest note of the step before the current one, or of step 0 at the start. The song
// must have steps; the callers return earlier for an empty one.
int RhythmRun::previousVelocity() const {
    const std::size_t previous =
        std::min(m_currentStepIndex == 0 ? 0 : m_currentStepIndex - 1, m_steps.size() - 1);
    return m_song.melody[previous].notes.front().velocity;
}

} // namespace virelle
