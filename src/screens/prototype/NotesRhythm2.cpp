/*
 * Draws and sounds a song while a RhythmRun decides what happens in it. Frames and fingers go into
 * the run, and it answers through the signals this class inherits and hands it as its events;
 * their handlers create, strike and remove the pictures of a step. m_steps holds those pictures by
 * step number, which has meaning only for the current run, so run, pictures and map are dropped
 * together. Each frame moves the run first and then places the pictures from its state and the
 * layout.
 */
#include "screens/prototype/NotesRhythm2.h"

#include "core/Core.h"
#include "core/Device.h"
#include "engine/Runtime.h"
#include "music/SongLoader.h"
#include "screens/Services.h"
#include "screens/prototype/NewChordsLayout.h"
#include "screens/prototype/NewNote.h"
#include "screens/prototype/NoteSprites.h"
#include "screens/prototype/TouchEffect.h"
#include "screens/prototype/rules/RhythmRun.h"
#include "sound/Sound.h"
#include "sound/SoundManager.h"
#include "sound/ZBFluidSynth.h"
#include "ui/Ui.h"
#include "ui/sprite/Sprite.h"

namespace virelle {

namespace {

constexpr double faintHint = 0.1;
constexpr double hintHeight = 1.4;
constexpr double firstHintShare = 0.95;
constexpr double rippleSpeed = 3;
constexpr Milliseconds rippleDelay = 80ms;
constexpr Milliseconds hintFade = 1000ms;
/// How near a point must come to a note to hit it, in widths of the note.
constexpr double hitReach = 1.5;

} // namespace

// The frame handler is connected for good and does nothing until start() has been called and a
// song is there.
NotesRhythm2::NotesRhythm2(Services& services, const Options& options)
    : m_services(services), m_options(options), m_notesGroup(add<Group>()) {
    runtime().enterFrame.connect(*this, [this](const FrameEvent&) { enterFrame(); });
    connectEvents();
}

// Defined here because the unique_ptr needs the complete RhythmRun to delete it, and the header
// only declares that class.
NotesRhythm2::~NotesRhythm2() = default;

void NotesRhythm2::connectEvents() {
    stepCreated.connect(*this, [this](std::size_t step) { createNote(step); });
    stepStruck.connect(*this, [this](std::size_t step) { strike(step); });
    stepReleased.connect(*this, [this](std::size_t step) { removeStep(step); });
    stepRemoved.connect(*this, [this](std::size_t step) { removeStep(step); });
    stepHidden.connect(*this, [this](std::size_t step) {
        // Indexing makes an empty entry for a step without one; placeNotes() sweeps such entries
        // out.
        StepView& view = m_steps[step];
        if (view.note)
            view.note->isVisible = false;
        if (view.hint)
            view.hint->isVisible = false;
    });
    stringLit.connect(
        *this, [this](int string, double alpha) { m_options.layout.string(string).alpha = alpha; });
    hintLit.connect(*this, [this](std::size_t step, double alpha) {
        // Looked up with find(), so that lighting a hint adds no entry for a step that has no
        // pictures.
        if (const auto view = m_steps.find(step); view != m_steps.end() && view->second.hint)
            view->second.hint->alpha = alpha;
    });
    // Before the host hears of it.
    playComplete.connect(*this, [this] {
        // The count is unsigned, so an empty song must be ruled out before 1 is taken from it.
        if (m_run && m_run->stepCount() > 0) {
            if (const auto last = m_steps.find(m_run->stepCount() - 1);
                last != m_steps.end() && last->second.effect)
                last->second.effect->stop();
        }
    });
}

void NotesRhythm2::loadSong(const std::string& fileName) {
    const SongLoadResult loaded = m_services.core.songLoader.loadSongFromMIDI({.file = fileName});
    // Empty if the loader gave no song or the conversion refused it; both end in the same alert.
    auto song = loaded.song ? toPrototypeSong(*loaded.song) : std::nullopt;
    if (!song) {
        showAlert(fileName);
        return;
    }
    playSong(std::move(*song));
}

void NotesRhythm2::playSong(PrototypeSong song) {
    unloadSong();
    // Read here because the song is moved into the run just below.
    m_services.sound.soundManager.setMIDITrackChannel(song.tracks_channel);
    // The range is a distance and the run wants a time, so it is divided by the speed: 600 units
    // at 0.3 a millisecond are 2000 ms. The speed must therefore not be 0. The column count is the
    // last one given to changeNotePos(), even if no song was there at the time.
    m_run = std::make_unique<RhythmRun>(
        std::move(song), RhythmRun::Setting{.board = m_options.layout,
                                            .events = *this,
                                            .speed = m_options.speed,
                                            .renderRangeInTime = Milliseconds(
                                                m_options.renderRange / m_options.speed),
                                            .deviceScale = deviceScale,
                                            .fretActive = m_fretActive});
    ZBFluidSynth& synth = m_services.sound.synth;
    m_run->sound().noteOn.connect(*this,
                                  [&synth](const SongNote& note) { synth.playNoteOn(note); });
    m_run->sound().noteOff.connect(*this,
                                   [&synth](const SongNote& note) { synth.playNoteOff(note); });
    m_run->prepare();
}

void NotesRhythm2::showAlert(const std::string& fileName) {
    m_services.ui.dialog.showAlert(
        {.title = "Error", .body = "Can not load song from file " + fileName, .buttons = {"Why?"}});
}

void NotesRhythm2::unloadSong() {
    if (!m_run)
        return;
    m_run->silence();
    // One of the run's own reports may have led here.
    runtime().releaseLater(std::move(m_run));
    // The old step numbers would point into the next song's steps, so the pictures and their
    // entries go now, without a fade.
    m_notesGroup.removeAllChildren();
    m_steps.clear();
}

void NotesRhythm2::start() {
    m_isPlaying = true;
    // Frames measure from here, so time spent stopped is not played through on the next start.
    m_startTime = now();
    if (m_run)
        m_run->start();
}

void NotesRhythm2::stop() {
    m_isPlaying = false;
    if (m_run)
        m_run->stop();
}

void NotesRhythm2::fingerPress(const TouchEvent& event, std::optional<FretCell> cell) {
    // Nothing is drawn here: a strike or release shows when the run reports it. The cell is empty
    // for a finger that is on none.
    if (m_run)
        m_run->fingerPress(event.phase, event.id, cell);
}

void NotesRhythm2::changeNotePos(int fretActive) {
    m_fretActive = fretActive;
    if (!m_run)
        return;
    // The run goes first, because placeNotes() reads each step's cell and height back from it.
    m_run->changeNotePos(fretActive);
    placeNotes();
}

void NotesRhythm2::enterFrame() {
    if (!m_isPlaying || !m_run)
        return;
    m_run->frame(now() - std::exchange(m_startTime, now()));
    // Tested again because a report made during frame() may have unloaded the song.
    if (m_run)
        placeNotes();
}

void NotesRhythm2::placeNotes() {
    // Entries whose pictures have all gone are dropped here rather than in the fades' callbacks,
    // so the map does not change while a handler is using it.
    std::erase_if(m_steps, [](const auto& entry) {
        const StepView& view = entry.second;
        return !view.note && !view.hint && !view.effect;
    });
    for (auto& [step, view] : m_steps)
        place(step, view);
}

// Takes x from the layout's line every time, so notes and hints follow a zoom. The step must
// belong to the current run.
void NotesRhythm2::place(std::size_t step, StepView& view) {
    const RhythmRun::Step& state = m_run->step(step);
    const NewChordsLayout& layout = m_options.layout;
    const double x = layout.guideLine(state.cell.column).x;
    if (view.note) {
        view.note->setPosition({x, state.y});
        // This only ever shows a note: it stays unseen above the top edge until y reaches 0.
        // Hiding is done by the stepHidden handler.
        if (!state.hidden && state.y >= 0)
            view.note->isVisible = true;
    }
    if (view.hint) {
        view.hint->setPosition({x, layout.stringY(state.cell.string)});
        view.hint->scaleToSize(
            {getHintWidth(state.cell.column), hintHeight * layout.stringHeight(state.cell.string)});
    }
}

// A hint spans the gap to the line on its left, and column 0, which has none, takes 0.95 of the
// gap to its right. With lines at 100, 180 and 250 the widths are 76, 80 and 70.
double NotesRhythm2::getHintWidth(int column) const {
    const NewChordsLayout& layout = m_options.layout;
    const auto lineX = [&](int index) { return layout.guideLine(index).x; };
    return column == 0 ? firstHintShare * (lineX(1) - lineX(0)) : lineX(column) - lineX(column - 1);
}

void NotesRhythm2::createNote(std::size_t step) {
    const RhythmRun::Step& state = m_run->step(step);
    const auto& shown = m_run->song().melody[step].notes;
    // The step's id must be the pitch of one of its notes, since the result is used at once for
    // the duration.
    const auto note = std::ranges::find(shown, state.id, &PrototypeNote::pitch);
    StepView& view = m_steps[step];
    view.note = m_notesGroup.add<NewNote>({.id = state.id,
                                           .duration = note->duration,
                                           .speed = m_options.speed,
                                           .string = state.cell.string,
                                           .fretActive = m_fretActive});
    view.note->isVisible = false;
    // Later notes go behind earlier ones, so the note due first stays on top.
    view.note->toBack();
    // A hidden step still gets its note, but no hint.
    if (!state.hidden) {
        view.hint = m_notesGroup.add<Sprite>(noteSprites[state.cell.string].hint);
        view.hint->alpha = faintHint;
    }
    place(step, view);
}

void NotesRhythm2::strike(std::size_t step) {
    StepView& view = m_steps[step];
    const RhythmRun::Step& state = m_run->step(step);
    if (view.note)
        view.note->start();
    const NewChordsLayout& layout = m_options.layout;
    // The ripples spread at three times the speed of the notes. Their place is fixed at the
    // strike, as place() moves only notes and hints.
    view.effect =
        m_notesGroup.add<TouchEffect>({.x = layout.guideLine(state.cell.column).x,
                                       .y = layout.stringY(state.cell.string),
                                       .speed = rippleSpeed * m_options.speed,
                                       .delay = rippleDelay,
                                       .stringHeight = layout.stringHeight(state.cell.string)});
    view.effect->toBack();
    view.effect->start();
}

void NotesRhythm2::removeStep(std::size_t step) {
    StepView& view = m_steps[step];
    if (view.note) {
        // Ends the draining and turning first, so the note keeps its shape while it fades.
        view.note->stop();
        // The callbacks here capture a copy of the handle and not the view, because the entry may
        // be erased, or the song unloaded, before the fade ends. The handle is tested for the same
        // reason.
        view.note->onScore([note = view.note] {
            if (note)
                note->removeSelf();
        });
    }
    if (view.hint) {
        transitions().to(*view.hint,
                         {.alpha = 0, .time = hintFade, .onComplete = [hint = view.hint] {
                              if (hint)
                                  hint->removeSelf();
                          }});
    }
    if (view.effect) {
        view.effect->onEnded([effect = view.effect] {
            if (effect) {
                effect->stop();
                effect->removeSelf();
            }
        });
    }
}

std::optional<std::size_t> NotesRhythm2::checkHit(Point point) {
    // The map runs in step order, so of several notes in reach the earliest step wins.
    for (auto& [step, view] : m_steps) {
        if (!view.note)
            continue;
        // The reach is a square around the middle of the note's bottom edge: a note 40 wide is hit
        // up to 60 away on either axis.
        const double reach = hitReach * view.note->bottom().boundsInParent().width();
        const Point anchor = view.note->localToContent({0, 0});
        if (std::abs(anchor.x - point.x) <= reach && std::abs(anchor.y - point.y) <= reach) {
            view.hit = true;
            return step;
        }
    }
    return std::nullopt;
}

void NotesRhythm2::removeNote(std::size_t step) {
    // Takes the note away at once, without a fade, and leaves the step's hint and ripples alone.
    if (const auto view = m_steps.find(step); view != m_steps.end() && view->second.note)
        view->second.note->removeSelf();
}

} // namespace virelle
