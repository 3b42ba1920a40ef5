/*
 * Sounds the current chord's note for the string under the bow. The chord bar's signal sets
 * m_currentNotes and the markers, the bow's movements read those notes in soundStroke(), and
 * m_playingNote remembers what is sounding so that silence() can end exactly that note. The stage,
 * the markers and the chord bar exist only once createContents() has run, so the hooks that use
 * them depend on it.
 */
#include "screens/chords/PlayWithChords.h"

#include "core/Core.h"
#include "core/Device.h"
#include "core/settings/ApplicationSettings.h"
#include "engine/Platform.h"
#include "engine/Runtime.h"
#include "engine/input/Touches.h"
#include "music/Tuning.h"
#include "screens/Services.h"
#include "screens/chords/ChordMarkers.h"
#include "screens/chords/ChordStepButton.h"
#include "screens/chords/slots/ChordsSelect.h"
#include "screens/instrument/SnowEffect.h"
#include "screens/instrument/ViolinArcher.h"
#include "screens/instrument/ViolinStage.h"
#include "sound/Sound.h"
#include "sound/ZBFluidSynth.h"
#include "ui/Ui.h"

namespace virelle {

namespace {

constexpr int channel = 0;
constexpr int velocity = 127;

/// The fan is narrower than the fun mode's, so that one sweep crosses all four strings.
constexpr ViolinStage::Options stageOptions{
    .defaultAngle = 6.5, .marksActiveString = false, .usesSavedArea = false};

// In shares of the screen's width.
constexpr double nextButtonSize = 0.14;
constexpr double backButtonSize = 0.10;
constexpr double stepButtonMargin = 0.01;

} // namespace

PlayWithChords::PlayWithChords(Services& services) : PlayScene(services, PlayMode::Chords) {}

PlayWithChords::~PlayWithChords() = default;

void PlayWithChords::onSelectNotenameType() {
    m_markers->relabel();
}

void PlayWithChords::onLoadSoundfont() {
    services().sound.synth.setInstrument(channel,
                                         instrumentPrograms[services().core.settings.instrument]);
}

// The order matters: the stage comes before the markers, which are built from its string lines,
// and the markers come before the chord bar and the bow, whose signals use them.
void PlayWithChords::createContents() {
    onLoadSoundfont();
    ApplicationSettings& settings = services().core.settings;
    auto& midGroup = playArea().add<Group>();
    m_controlLayer = playArea().add<Group>();
    m_bowLayer = playArea().add<Group>();
    m_stage = std::make_unique<ViolinStage>(midGroup, *m_bowLayer, services().platform.random,
                                            settings, stageOptions);
    createStepButtons(midGroup);
    m_markers =
        midGroup.add<ChordMarkers>(m_stage->stringLines(), m_stage->stringWidth(), settings);
    m_markers->setStringActive(stringActive());

    addControls(*m_controlLayer);
    createChordBar();
    connectBow();
}

void PlayWithChords::createChordBar() {
    m_chordsSelect = m_controlLayer->add<ChordsSelect>(services());
    m_chordsSelect->changeChord.connect(*this, [this](const ChordNotes& notes) {
        m_currentNotes = notes;
        m_markers->showChord(notes);
    });
    m_chordsSelect->toFrontPopupSetting.connect(*this, [this] {
        pauseGameplay();
        updateMultitouch();
    });
    m_chordsSelect->resumeGameplay.connect(*this, [this] {
        updateMultitouch();
        resumeGameplay();
    });
    // Comes after the connections, so that a changeChord raised by it reaches m_currentNotes and
    // the markers.
    m_chordsSelect->chooseFirst();
}

void PlayWithChords::createStepButtons(Group& layer) {
    const double screenWidth = device().nativeWidth;
    const auto addButton = [&](const char* sprite, double size, ChordsSelect::Step step) -> auto& {
        auto& button = layer.add<ChordStepButton>(sprite, size * screenWidth);
        // Half the size is added to the margin so that both arrows share one outer edge: sizes of
        // 0.14 and 0.10 give an x of 0.08 and 0.06 of the width.
        button.x = (stepButtonMargin + size / 2) * screenWidth;
        // m_chordsSelect is looked up at the tap, because the chord bar is created after these
        // buttons.
        button.performAction.connect(*this, [this, step] { m_chordsSelect->nextChord(step); });
        return button;
    };
    m_btnNext = addButton("navigator_btn_next.png", nextButtonSize, ChordsSelect::Step::Next);
    m_btnBack = addButton("navigator_btn_back.png", backButtonSize, ChordsSelect::Step::Back);
    m_btnNext->y = 0.15 * device().nativeHeight;
    m_btnBack->y = m_btnNext->y + 0.8 * m_btnNext->height();
}

void PlayWithChords::connectBow() {
    ViolinArcher& bow = m_stage->bow();
    // The signal's own arguments are passed over: stringActive() also covers a bow that is on no
    // string.
    bow.setStringActive.connect(*this,
                                [this](auto, auto) { m_markers->setStringActive(stringActive()); });
    bow.moveArcher.connect(*this, [this](const BowStroke&) { soundStroke(); });
    // This empties m_playingNote, so the next movement starts the note again even on the same
    // string.
    bow.changeDirection.connect(*this, [this](BowDirection) { silence(); });
    bow.archerStop.connect(*this, [this] { silence(); });
}

void PlayWithChords::reconfigPosition() {
    m_stage->reconfigPosition();
    // The arrows point the same way for either hand.
    m_btnNext->xScale = m_btnBack->xScale = services().core.settings.isLeftHanded() ? -1 : 1;
    m_markers->relabel();
    m_chordsSelect->reconfigPosition();
}

void PlayWithChords::enter(const PlayParams&) {
    saveLastMode();
    updateMultitouch();
    m_stage->snow().startEffect();
}

void PlayWithChords::leave() {
    silence();
    m_stage->bow().stop();
    m_stage->snow().stopEffect();
    updateMultitouch();
}

void PlayWithChords::openMenu() {
    silence();
    m_controlLayer->toFront();
}

// While the picker is showing, the control layer that holds it must stay in front of the bow.
void PlayWithChords::closeMenu() {
    if (!m_chordsSelect->showSetting())
        m_bowLayer->toFront();
}

void PlayWithChords::performModeAction(MenuAction action) {
    if (action == MenuAction::SelectChord)
        m_chordsSelect->showPopup();
    else if (action == MenuAction::CustomGuideline)
        m_stage->zooms(services().ui.showPopup, [this] { resumeGameplay(); });
}

void PlayWithChords::onInstrumentSelected() {
    // Ends the old note before the program and the pitches change with the instrument.
    silence();
    onLoadSoundfont();
    m_chordsSelect->followInstrument();
}

/// One hand bows while the other changes the chord; the picker takes one finger at a time.
void PlayWithChords::updateMultitouch() {
    touches().setMultitouch(inFocus && !m_chordsSelect->showSetting());
}

// With the bow on no string the last one counts, index 3 of four, so that callers have a string to
// look up in the chord.
std::size_t PlayWithChords::stringActive() const {
    return m_stage->bow().stringActive().value_or(violinStringCount - 1);
}

void PlayWithChords::soundStroke() {
    // A finger can keep hold of the bow while the scene fades out.
    const auto& stop = m_currentNotes[stringActive()];
    if (!stop || !inFocus) {
        silence();
        return;
    }
    const SongNote note{
        .pitch = stoppedPitch(services().core.settings.instrument, stringActive(), *stop),
        .channel = channel,
        .velocity = velocity};
    // Further movement on the same string and chord yields an equal note, which must go on ringing
    // and not start again. When the string or the chord changes, the note differs and the old one
    // is ended first, as only one may sound at a time.
    if (note == m_playingNote)
        return;
    silence();
    services().sound.synth.playNoteOn(note);
    m_playingNote = note;
}

// Empties m_playingNote as it reads it, so a second call sends no second note-off. The stored note
// is used, not one worked out anew, since the chord, the string or the instrument may have changed
// since it began.
void PlayWithChords::silence() {
    if (const auto note = std::exchange(m_playingNote, std::nullopt))
        services().sound.synth.playNoteOff(*note);
}

} // namespace virelle
