/*
 * Loads a song into a run, shows the steps of its stream as pictures on the strings, and carries
 * the run's reports to those pictures and to the synthesizer. Each frame advances the run first
 * and draws afterwards, since the notes are placed by the leads that the stream then gives. The
 * run and the map of pictures belong together: unloading drops both, and loading begins with
 * unloading, so a failed load leaves no song behind.
 */
#include "screens/fun/stream/NotesRhythm.h"

#include "core/Core.h"
#include "core/Device.h"
#include "core/score/InstrumentType.h"
#include "core/settings/ApplicationSettings.h"
#include "engine/Platform.h"
#include "engine/Runtime.h"
#include "music/ViolinNotes.h"
#include "screens/Services.h"
#include "screens/fun/rules/SongRun.h"
#include "screens/fun/stream/MusicNote.h"
#include "screens/instrument/StringColors.h"
#include "screens/instrument/ViolinArcher.h"
#include "screens/play/PlayableSong.h"
#include "sound/Sound.h"
#include "sound/SoundManager.h"
#include "sound/ZBFluidSynth.h"
#include "ui/sprite/Sprite.h"

namespace virelle {

namespace {

/// A note's picture includes its glow: at this size the disc covers the check point.
constexpr double noteOversize = 1.28;

// Returns the layer it was given, so that the constructor can add the notes' group right after the
// rings within one initializer.
Group& addCheckPoints(Group& layer, const NotesRhythm::Options& options) {
    for (std::size_t string = 0; string < violinStringCount; ++string) {
        auto& ring = layer.add<Sprite>(
            {.name = "hole.png", .width = options.checkPointWidth, .color = stringColors[string]});
        ring.setPosition(options.strings[string].target);
    }
    return layer;
}

} // namespace

NotesRhythm::NotesRhythm(Services& services, const Options& options)
    : m_services(services), m_options(options),
      m_notesGroup(addCheckPoints(*this, options).add<Group>()) {
    runtime().enterFrame.connect(*this, [this](const FrameEvent&) { enterFrame(); });
    runtime().system.connect(*this, [this](SystemEvent event) {
        // Each system event but a resume silences a loaded run.
        if (m_run && event != SystemEvent::ApplicationResume)
            m_run->silence();
    });
    // noteOf() makes the picture if the step has none, so a report that comes before drawNotes()
    // has reached the step still finds a note to light.
    noteStarted.connect(*this, [this](std::size_t step) { noteOf(step).start(); });
    noteFinished.connect(*this, [this](std::size_t step) { noteOf(step).finish(); });
    programChange.connect(*this, [this](int channel, int program) {
        m_services.sound.synth.setInstrument(channel, program);
    });
}

// Defined here because the header only declares SongRun, and the unique_ptr needs the whole type
// to delete it.
NotesRhythm::~NotesRhythm() = default;

bool NotesRhythm::loadSong(const SongRecord& songData, const std::optional<std::string>& trackName,
                           bool instrumentByTrack) {
    unloadSong();
    const SongLoadOptions options{.trackName = trackName,
                                  .setViolin = instrumentByTrack,
                                  .instrument = m_services.core.settings.instrument};
    auto song =
        loadPlayableSong(m_services, songData, options, [&] { gotoShareSongScene.emit(songData); });
    if (!song)
        return false;

    m_run = std::make_unique<SongRun>(
        std::move(*song),
        SongRun::Setting{.layout = {m_options.strings, device().nativeHeight, deviceScale},
                         .lowestNote =
                             instrumentTypes[m_services.core.settings.instrument].lowestNote,
                         .style = style,
                         .events = *this,
                         .random = m_services.platform.random});
    // These connections are tied to the synthesizer, whose reference they capture, and not to this
    // group.
    ZBFluidSynth& synth = m_services.sound.synth;
    m_run->sound().noteOn.connect(synth, [&synth](auto& note) { synth.playNoteOn(note); });
    m_run->sound().noteOff.connect(synth, [&synth](auto& note) { synth.playNoteOff(note); });
    changeTrackChannel();
    drawNotes();
    return true;
}

void NotesRhythm::unloadSong() {
    if (!m_run)
        return;
    m_run->abandon();
    // One of the run's own reports may have led here.
    runtime().releaseLater(std::move(m_run));
    m_notesGroup.removeAllChildren();
    m_notes.clear();
    // Without this, the next song would leave out as many of its first steps as this one had
    // drawn.
    m_nextToDraw = 0;
}

const NoteStream* NotesRhythm::stream() const {
    return m_run ? &m_run->stream() : nullptr;
}

void NotesRhythm::start() {
    if (m_run)
        m_run->start();
}

void NotesRhythm::stop() {
    if (m_run)
        m_run->stop();
}

void NotesRhythm::moveArcher(BowDirection direction) {
    // A stroke with no active string under the bow is dropped here and does not reach the run.
    if (const auto string = m_options.violinArcher.stringActive(); m_run && string)
        m_run->moveArcher(direction, *string);
}

void NotesRhythm::archerStop() {
    if (m_run)
        m_run->archerStop();
}

void NotesRhythm::saveTimeChangeDirection() {
    if (m_run)
        m_run->saveTimeChangeDirection();
}

void NotesRhythm::changeTrackChannel() {
    if (m_run)
        m_services.sound.soundManager.setTrackPatchAndChannel(stream()->song().track_data);
}

void NotesRhythm::updateViolinNotes() {
    // A picture that has gone leaves an empty handle in the map until the next drawNotes(), hence
    // the test.
    for (const auto& [step, note] : m_notes) {
        if (note)
            label(*note, step);
    }
}

// The map keeps its entry, which drawNotes() clears later. The step is not drawn again, as
// m_nextToDraw is already past it.
void NotesRhythm::removeNote(std::size_t step) {
    if (const auto note = m_notes.find(step); note != m_notes.end() && note->second)
        note->second->removeSelf();
}

void NotesRhythm::enterFrame() {
    if (!m_run || !m_run->isPlaying())
        return;
    const ViolinArcher& bow = m_options.violinArcher;
    m_run->frame({.stringActive = bow.stringActive(), .isFocused = bow.isFocused()});
    // A report sent during the frame may have made the host unload the song, so the run has to be
    // tested again.
    if (m_run)
        drawNotes();
}

// Needs a loaded song, since it uses stream() without a test. Both callers see to that.
void NotesRhythm::drawNotes() {
    const NoteStream& notes = *stream();
    // A string of length 600 takes its note in once the lead has come down to 600.
    const auto isPastTheNut = [&](std::size_t step) {
        return notes.leadOf(step) <= m_options.strings[notes.step(step).string].length();
    };
    // Goes on from where the last call stopped and ends at the first step still beyond the nut.
    // Several steps may come in during one frame.
    while (m_nextToDraw < notes.stepCount() && isPastTheNut(m_nextToDraw))
        noteOf(m_nextToDraw++);

    // Empty handles must go first, because the loop below uses every entry unchecked.
    std::erase_if(m_notes, [](const auto& entry) { return !entry.second; });
    for (const auto& [step, note] : m_notes)
        note->place(notes.leadOf(step));
}

MusicNote& NotesRhythm::noteOf(std::size_t step) {
    Handle<MusicNote>& note = m_notes[step];
    if (note)
        return *note;
    const NoteStream& notes = *stream();
    const StreamStep& written = notes.step(step);
    // With a check point 100 wide the head grows to 128. A duration of 2 at a speed of 50 gives a
    // tail of 100.
    note = m_notesGroup.add<MusicNote>(
        {.string = written.string,
         .line = m_options.strings[written.string],
         .fullWidth = noteOversize * m_options.checkPointWidth,
         .tailLength = notes.hasTail(step) ? written.note.duration * notes.speed() : 0,
         .direction = m_run->judge().shownDirection(step)});
    // A note made by a report gets its place at once and does not wait for the next drawNotes().
    note->place(notes.leadOf(step));
    label(*note, step);
    return *note;
}

void NotesRhythm::label(MusicNote& note, std::size_t step) const {
    const ApplicationSettings& settings = m_services.core.settings;
    note.setLabel(ViolinNotes(settings.noteNamingIndex).nameOf(stream()->step(step).note.pitch),
                  settings.isLeftHanded());
}

} // namespace virelle
