/*
 * Runs the notes mode by joining the fingerboard, the info panel, the recorder and, while a song
 * is loaded, a guide. Whether m_notesRhythm is set decides between song and free play: it selects
 * the channel and program, and whether menus have anything to stop or resume. Presses on the board
 * drive the guide, whose progress and completion come back here, while the notes it plays go to
 * the synthesizer through m_guideNotes. The board has to exist before the recorder, the guide or
 * any change of channel.
 */
#include "screens/notes/PlayWithNotes.h"

#include "core/Core.h"
#include "core/RuntimeState.h"
#include "core/settings/ApplicationSettings.h"
#include "engine/Runtime.h"
#include "engine/input/Touches.h"
#include "plugins/Plugins.h"
#include "plugins/analytics/CrashReporter.h"
#include "screens/Services.h"
#include "screens/controls/InstrumentPicker.h"
#include "screens/controls/SongProgress.h"
#include "screens/notes/board/Fingerboard.h"
#include "screens/notes/board/PhoneProfile.h"
#include "screens/notes/board/TabletProfile.h"
#include "screens/notes/guide/GuideMarks.h"
#include "screens/notes/panels/NotesInfoPanel.h"
#include "screens/notes/panels/PlayNoteScalesSetting.h"
#include "screens/notes/panels/PlayNoteZoomSetting.h"
#include "screens/notes/panels/PopupResultPlayNotes.h"
#include "screens/notes/record/Recorder.h"
#include "screens/notes/tutorial/TutorialPlayNote.h"
#include "screens/play/PlayableSong.h"
#include "screens/songbook/Songbook.h"
#include "sound/Sound.h"
#include "sound/SoundManager.h"
#include "sound/ZBFluidSynth.h"
#include "ui/Ui.h"

namespace virelle {

PlayWithNotes::PlayWithNotes(Services& services, Profile profile)
    : SongScene(services, PlayMode::Notes) {
    if (profile == Profile::Tablet)
        m_profile = std::make_unique<TabletProfile>();
    else
        m_profile = std::make_unique<PhoneProfile>();

    // A scene that has been left hears nothing, and the notes that it leaves must still end.
    ZBFluidSynth& synth = services.sound.synth;
    m_guideNotes.noteOn.connect(synth, [&synth](const SongNote& note) { synth.playNoteOn(note); });
    m_guideNotes.noteOff.connect(synth,
                                 [&synth](const SongNote& note) { synth.playNoteOff(note); });
}

PlayWithNotes::~PlayWithNotes() = default;

void PlayWithNotes::createContents() {
    // Defaults come first, because the fingerboard reads its zoom, key and instrument from the
    // settings as it is built.
    m_profile->applyDefaults(services().core.settings);
    createFingerboard();
    auto& controls = playArea().add<Group>();
    createInfoPanel(controls);
    addSongControls(controls);
    // The recorder takes the board by reference, so it follows it. The info panel can be made
    // earlier, as its handler looks up m_recorder only when the icon is tapped.
    createRecorder();
    changeTrackChannel();
}

void PlayWithNotes::createFingerboard() {
    m_board = playArea().add<Fingerboard>(*m_profile, services().core.settings,
                                          services().sound.soundManager);
    m_board->selectKeySignature.connect(*this, [this] { selectKeySignature(); });
}

void PlayWithNotes::createInfoPanel(Group& layer) {
    m_infoPanel = layer.add<NotesInfoPanel>(services().ui, m_profile->recordLabelGap());
    m_infoPanel->selectSongBook.connect(*this, [this] { showSongbook(); });
    m_infoPanel->onTapRecordIcon.connect(*this, [this] {
        // One icon serves both ways: a tap during a recording asks whether to save it, and
        // otherwise a new recording starts.
        if (m_recorder->inRecording())
            m_recorder->askToSave();
        else
            m_recorder->startRecord();
    });
}

void PlayWithNotes::createRecorder() {
    m_recorder = std::make_unique<Recorder>(services(), *m_board, view(), m_profile->recordTempo());
    m_recorder->stateChanged.connect(
        *this, [this] { m_infoPanel->setRecording(m_recorder->inRecording()); });
    m_recorder->saved.connect(*this, [this] {
        // Without a songbook there is no list to bring up to date.
        if (!songbook())
            return;
        songbook()->addRecordSong();
        songbook()->addMidiSongs([this] { refreshSongListView(); });
    });
}

void PlayWithNotes::reconfigPosition() {
    const SettingValues& settings = services().core.settings;
    m_board->reconfigPosition();
    m_infoPanel->setInfoGroupPosition(settings.stringOptIndex == StringsPosition::Bottom);
    m_profile->placeSongbookButton(settings, songbookButton());
}

MenuButton::Edge PlayWithNotes::menuEdge() const {
    return m_profile->menuEdge(services().core.settings);
}

void PlayWithNotes::onSelectNotenameType() {
    m_board->relabel();
}

void PlayWithNotes::refreshInstrument() {
    m_board->relabel();
    // With a song, the part of the new instrument is loaded and brings its own program.
    if (!m_notesRhythm)
        changeTrackChannel();
}

// The cases exclude each other in a fixed order: coming back, recording, the tutorial, a shared
// song, a chosen song. So an entry that shows the tutorial does not load the song it was given.
void PlayWithNotes::enter(const PlayParams& params) {
    touches().setMultitouch(true);
    // The preview of a track may have given the fingerboard's channel another program.
    changeTrackChannel();
    // A scene that was kept may still have its songbook open.
    if (services().ui.showPopup.isEmpty())
        closeMenu();
    // The scene goes on as it was left; closeMenu() above may already have set its guide going
    // again.
    if (params.comebackToScene)
        return;
    if (params.record) {
        record();
        return;
    }
    saveLastMode();

    ApplicationSettings& settings = services().core.settings;
    // Once the tutorial has been shown, this raises showVideoHowToPlay and saves only if it was
    // still false, so later entries write nothing here.
    if (settings.showTutorialPlayNote && !std::exchange(settings.showVideoHowToPlay, true))
        settings.saveSettings();
    if (!settings.showTutorialPlayNote)
        showTutorial();
    else if (params.showSharedSong)
        gotoSharePortal();
    else if (params.playSong)
        selectSong({.song = *params.playSong, .track = params.track});
}

void PlayWithNotes::showTutorial() {
    setLockBack();
    view().add<TutorialPlayNote>(services().ui).show();
    // Despite its name, true means that the tutorial has been shown. It is saved as soon as the
    // tutorial opens, not when it is finished.
    services().core.settings.showTutorialPlayNote = true;
    services().core.settings.saveSettings();
}

void PlayWithNotes::leave() {
    openMenu();
    // openMenu() ends the notes under the player's fingers; those that the guide itself plays are
    // held in m_guideNotes and must be released separately.
    m_guideNotes.releaseAll();
}

void PlayWithNotes::openMenu() {
    touches().setMultitouch(false);
    // In free play there is no guide to stop, and only multitouch changes.
    if (!m_notesRhythm)
        return;
    m_notesRhythm->stop();
    m_board->endNotes();
}

void PlayWithNotes::closeMenu() {
    touches().setMultitouch(true);
    startGuide();
}

void PlayWithNotes::startGuide() {
    // A list that closes as the scene leaves (an instrument's, chosen then) would have the song
    // play on behind the next scene; it goes on when the scene is back.
    if (m_notesRhythm && inFocus)
        m_notesRhythm->start();
}

void PlayWithNotes::performModeAction(MenuAction action) {
    if (action == MenuAction::SelectKeySignature)
        selectKeySignature();
    else if (action == MenuAction::ZoomContentView)
        zoom();
    else if (action == MenuAction::ResetToFreeMode)
        freePlay();
}

void PlayWithNotes::selectKeySignature() {
    pauseGameplay();
    auto& chooser = view().add<PlayNoteScalesSetting>(services(), m_board->key());
    chooser.scaleUpdated.connect(*this,
                                 [this](const NoteScales& key) { m_board->updateScale(key); });
    chooser.closeMenu.connect(*this, [this] { resumeGameplay(); });
    chooser.show();
}

void PlayWithNotes::zoom() {
    auto& slider = view().add<PlayNoteZoomSetting>(services());
    slider.zoomSetting.connect(*this, [this](double ratio) { m_board->zoomSetting(ratio); });
    slider.closeMenu.connect(*this, [this] { resumeGameplay(); });
}

void PlayWithNotes::freePlay() {
    // The guide goes first, so that nothing drives the progress bar that is hidden next.
    unloadSong();
    songProgress().isVisible = false;
    instrumentPicker().setActive();
    m_recorder->stopRecord();
    if (m_infoPanel->state() != NotesInfoPanel::State::Free)
        m_infoPanel->showFreePlay();
}

void PlayWithNotes::record() {
    unloadSong();
    // The panel already shows the record state, so neither it nor the recorder is started again.
    // The song has been unloaded by then in either case.
    if (m_infoPanel->state() == NotesInfoPanel::State::Record)
        return;
    songProgress().isVisible = false;
    m_infoPanel->showRecord();
    m_recorder->startRecord();
}

void PlayWithNotes::unloadSong() {
    dropGuide();
    // With the guide gone this starts nothing; it only turns multitouch back on.
    closeMenu();
}

void PlayWithNotes::dropGuide() {
    // The marks refer to the guide, so they are removed before it is destroyed. The handle may be
    // empty, as when no song was loaded.
    if (m_guideMarks)
        m_guideMarks->removeSelf();
    m_notesRhythm.reset();
}

// Loads the part and, if that works, sets up panel, key, guide and channels before the guide
// starts. On failure the scene falls back to free play and the caller gets false.
bool PlayWithNotes::startSong(const SongRecord& part) {
    const SongLoadOptions options{.trackName = selection()->track,
                                  .setViolin = true,
                                  .instrument = services().core.settings.instrument};
    auto song = loadPlayableSong(services(), part, options, [&] { gotoShareSongScene(part); });
    if (!song) {
        freePlay();
        return false;
    }
    m_recorder->stopRecord();
    m_infoPanel->showSong(selection()->song);
    // The board changes key only if the song names both chord and scale; otherwise the player's
    // present key stays.
    if (part.chordType && part.scaleType)
        m_board->updateScale({*part.chordType, *part.scaleType});
    createGuide(std::move(*song));
    // Must follow createGuide(), since it takes the song's tracks and melody channel from the
    // guide.
    changeTrackChannel();
    startGuide();
    return true;
}

void PlayWithNotes::createGuide(LoadedSong song) {
    m_notesRhythm = std::make_unique<NotesRhythm3>(std::move(song), m_board->grid(), m_guideNotes);
    NotesRhythm3& guide = *m_notesRhythm;
    m_guideMarks = m_board->marksLayer().add<GuideMarks>(*m_board, guide);
    // These two connections belong to the guide, not the scene, so they end with it and a later
    // song's guide does not share presses with an old one.
    m_board->touchInButton.connect(guide, [&guide](ButtonEvent press) { guide.nextStep(press); });
    m_board->touchOutButton.connect(guide, [&guide](ButtonEvent) { guide.touchOut(); });
    guide.progressChange.connect(*this, [this](double done) { songProgress().setProgress(done); });
    guide.playComplete.connect(*this, [this] { playComplete(); });
}

void PlayWithNotes::changeTrackChannel() {
    Sound& sound = services().sound;
    // A song sets the programs of its own tracks, and the board joins the melody's channel.
    // Otherwise the board uses channel 15 with the program of the chosen instrument.
    if (m_notesRhythm) {
        sound.soundManager.setTrackPatchAndChannel(m_notesRhythm->song().track_data);
        m_board->changeNoteChannel(m_notesRhythm->melodyChannel());
    } else {
        sound.synth.setInstrument(ViolinButton::freePlayChannel,
                                  instrumentPrograms[services().core.settings.instrument]);
        m_board->changeNoteChannel(ViolinButton::freePlayChannel);
    }
}

void PlayWithNotes::playComplete() {
    dropGuide();
    logPlayComplete();
    ++services().core.state.totalSongPlayed;
    services().core.settings.saveSettings();
    // The callback holds its own copy of the song, so the result names the piece just played even
    // if the selection has changed by then.
    addPlayCount([this, song = selection()->song] { showResult(song); });
    services().plugins.crashReporter.logEvent("Play Complete",
                                              {{"Scene", name()}, {"Label", songLabel()}});
}

void PlayWithNotes::showResult(const SongRecord& song) {
    // The popup is made at the first result and reused while its handle is valid, so its signals
    // are connected once for each popup.
    if (!m_popupResult) {
        m_popupResult = view().add<PopupResultPlayNotes>(services());
        m_popupResult->selectSongBook.connect(*this, [this] { showSongbook(); });
        m_popupResult->playAgain.connect(*this, [this] { playAgain(); });
        m_popupResult->selectRandomSong.connect(*this, [this] {
            if (songbook())
                songbook()->playRandomSong();
        });
    }
    m_popupResult->setInfo(song);
    m_popupResult->show();
}

} // namespace virelle
