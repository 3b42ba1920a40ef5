/*
 * Runs the fun mode's scene, from building the stage to showing the result. The bow's signals
 * drive NotesRhythm, whose score reports go to m_score; m_score in turn updates the floating
 * points and the info panel. startSong() loads the chosen part and sets the notes running, and the
 * rhythm's playComplete leads to completeSong(), which stores the run and opens either the result
 * popup or the daily challenge's standings. These steps dereference the current selection, so one
 * must exist before they run.
 */
#include "screens/fun/PlayFun.h"

#include "core/Core.h"
#include "core/score/MaxScores.h"
#include "core/settings/ApplicationSettings.h"
#include "engine/Platform.h"
#include "engine/Runtime.h"
#include "engine/particles/WindField.h"
#include "music/SongCollections.h"
#include "online/FirebaseBridge.h"
#include "online/Online.h"
#include "online/account/User.h"
#include "plugins/Plugins.h"
#include "plugins/analytics/CrashReporter.h"
#include "screens/Services.h"
#include "screens/controls/InstrumentPicker.h"
#include "screens/controls/SongProgress.h"
#include "screens/controls/SongbookButton.h"
#include "screens/fun/InfoPanel.h"
#include "screens/fun/PointsDisplay.h"
#include "screens/fun/RunRecords.h"
#include "screens/fun/assistants/Assistant.h"
#include "screens/fun/assistants/AutomaticBow.h"
#include "screens/fun/assistants/HelpAssistant.h"
#include "screens/fun/assistants/PlayAssistant.h"
#include "screens/fun/result/PopupResultPlayFun.h"
#include "screens/fun/stream/NotesRhythm.h"
#include "screens/fun/tutorial/BowingTutorial.h"
#include "screens/fun/tutorial/CoachMarks.h"
#include "screens/instrument/SnowEffect.h"
#include "screens/instrument/ViolinArcher.h"
#include "screens/instrument/ViolinStage.h"
#include "screens/shell/QueuePopup.h"
#include "screens/songbook/Songbook.h"
#include "ui/Ui.h"
#include "ui/button/ActionZoomButton.h"

namespace virelle {

namespace {

// A share of the body's width: on a body 1000 wide, the panel's texts get a left limit of 600.
constexpr double pegsRightOfBody = 0.6;
constexpr double checkPointWidthOfBody = 0.067;

} // namespace

PlayFun::PlayFun(Services& services) : SongScene(services, PlayMode::Fun) {}

PlayFun::~PlayFun() = default;

// The order matters. The stage's body width, string lines and bow are needed to size the panel and
// to build the rhythm, the assistants hook into the rhythm, and the two connect steps use both.
// The control and bow layers are separate siblings so that openMenu() and closeMenu() can change
// which of them is in front.
void PlayFun::createContents() {
    auto& midGroup = playArea().add<Group>();
    m_controlLayer = playArea().add<Group>();
    m_bowLayer = playArea().add<Group>();
    m_stage = std::make_unique<ViolinStage>(midGroup, *m_bowLayer, services().platform.random,
                                            services().core.settings, ViolinStage::Options{});
    m_infoPanel = midGroup.add<InfoPanel>(pegsRightOfBody * m_stage->bodyWidth());
    // Hidden until unloadSong() shows it, since there is no song to name yet.
    m_infoPanel->isVisible = false;

    createNoteRhythm(midGroup);
    createAssistants();
    addSongControls(*m_controlLayer);
    connectBow();
    connectScore();
}

void PlayFun::createNoteRhythm(Group& layer) {
    m_notesRhythm = layer.add<NotesRhythm>(
        services(), {.strings = m_stage->stringLines(),
                     .checkPointWidth = checkPointWidthOfBody * m_stage->bodyWidth(),
                     .violinArcher = m_stage->bow()});
    m_notesRhythm->progressChange.connect(
        *this, [this](double progress) { songProgress().setProgress(progress); });
    m_notesRhythm->setStringActive.connect(
        *this, [this](std::size_t sector) { m_stage->bow().selectSector(sector); });
    m_notesRhythm->gotoShareSongScene.connect(
        *this, [this](const SongRecord& song) { gotoShareSongScene(song); });
    m_notesRhythm->playComplete.connect(*this, [this] { completeSong(); });
}

void PlayFun::createAssistants() {
    m_playAssistant = m_controlLayer->add<PlayAssistant>(services().ui);
    m_playAssistant->assistantMode.connect(*this, [this](const Assistant& assistant, bool isOn) {
        // Each Assistant carries a pointer to the PlayStyle flag that it switches, so one handler
        // serves them all. Turning on Auto Sustain, for example, sets style.playStep to true. A
        // new assistant needs an entry in the table, but no new code here.
        m_notesRhythm->style.*assistant.mode = isOn;
    });
    m_playAssistant->helpAssistant.connect(*this, [this] {
        auto& help = view().add<HelpAssistant>(services().ui);
        help.show();
    });

    m_automaticBow = std::make_unique<AutomaticBow>(m_stage->bow());
    m_notesRhythm->checkAutoPlay.connect(*this, [this](std::size_t string, Milliseconds duration) {
        // The bow moves by itself only while both flags are on, which takes the Magic Angle and
        // Virelle assistants together. The style is read at each signal, so a switch in the middle
        // of a song counts from the next note.
        if (const PlayStyle& style = m_notesRhythm->style; style.modeMagic1 && style.modeMagic2)
            m_automaticBow->play(string, duration);
    });
}

// Feeds each bow signal to the rhythm first and to the snow second. The references to the bow and
// the snow are captured, so the stage must last as long as these connections.
void PlayFun::connectBow() {
    ViolinArcher& bow = m_stage->bow();
    SnowEffect& snow = m_stage->snow();
    bow.moveArcher.connect(*this, [this, &snow](const BowStroke& stroke) {
        m_notesRhythm->moveArcher(stroke.direction);
        // The wind field is placed in the snow's own coordinates, hence the conversion from
        // content coordinates.
        const Point finger = snow.contentToLocal(stroke.position);
        snow.fxField()->x = finger.x;
        snow.fxField()->y = finger.y;
        // Bowing with no song loaded still moves the field, but raises no wind.
        snow.setWindEnable(hasSong());
    });
    bow.changeDirection.connect(*this, [this, &snow](BowDirection direction) {
        // A change of direction ends the stroke in progress. The next moveArcher signal then
        // brings the rhythm the new direction.
        m_notesRhythm->archerStop();
        snow.fxField()->rotation = direction == BowDirection::Forward ? 90 : -90;
    });
    bow.archerStop.connect(*this, [this, &snow] {
        m_notesRhythm->archerStop();
        snow.setWindEnable(false);
    });
    bow.saveTimeChangeDirection.connect(
        *this, [this](BowDirection) { m_notesRhythm->saveTimeChangeDirection(); });
}

// The rhythm reports to m_score, and m_score announces what changed. The panel's score is read
// back from m_score in each handler rather than added up here, so the two can't drift apart.
void PlayFun::connectScore() {
    m_notesRhythm->onScore.connect(
        *this, [this](const ScoreReport& report) { m_score.onScore(report, now()); });
    m_notesRhythm->stopEnterFrame.connect(*this, [this] { m_score.stopHold(); });
    // This runs on every frame, so countHold() also has to cope with frames in which no note is
    // held.
    runtime().enterFrame.connect(*this, [this](const FrameEvent&) { m_score.countHold(now()); });

    auto& points = view().add<PointsDisplay>();
    m_score.noteScored.connect(points, [this, &points](std::size_t step, int earned) {
        const Point head = m_notesRhythm->stream()->positionOf(step);
        // The position is local to the rhythm, while the points hang in the view, outside the play
        // area. Without the conversion they would appear away from the note.
        points.show(earned, m_notesRhythm->localToContent(head));
        m_infoPanel->setScore(m_score.playScore());
    });
    m_score.noteHeld.connect(points, [&points] { points.restartFade(); });
    m_score.bonusChanged.connect(points, [this, &points](int bonus) {
        points.setPoints(bonus);
        m_infoPanel->setScore(m_score.playScore());
    });
}

void PlayFun::reconfigPosition() {
    const ApplicationSettings& settings = services().core.settings;
    m_stage->reconfigPosition();
    m_infoPanel->xScale = settings.isLeftHanded() ? -1 : 1;
    m_notesRhythm->updateViolinNotes();
    m_playAssistant->reconfigPosition(settings.isLeftHanded());
    songbookButton().place(settings.handOption);
}

// The first matching case wins. A tutorial that hasn't been shown yet comes before whatever the
// parameters ask for, and a song passed along with it is not selected. With nothing asked for, the
// songbook opens.
void PlayFun::enter(const PlayParams& params) {
    saveLastMode();
    m_stage->snow().startEffect();

    if (!services().core.settings.showTutorialPlayFun) {
        showTutorial();
    } else if (params.showSharedSong) {
        gotoSharePortal();
    } else if (params.comebackToScene) {
        // A waiting or open popup keeps the songbook from opening over it.
        if (services().queuePopup.isEmpty() && services().ui.showPopup.isEmpty())
            showSongbook();
    } else if (params.playSong) {
        selectSong({.song = *params.playSong,
                    .track = params.track,
                    .inDailyChallenge = params.inDailyChallenge});
        setLockBack();
    } else if (params.playSharedSong) {
        playShareSong(*params.playSharedSong);
    } else {
        showSongbook();
    }
}

// Unloads the rhythm directly, not through unloadSong(), which would also show the panel and read
// the selection.
void PlayFun::leave() {
    m_notesRhythm->unloadSong();
}

// Stops the notes and lifts the controls above the bow layer. closeMenu() reverses both, so the
// two belong together.
void PlayFun::openMenu() {
    m_notesRhythm->stop();
    m_controlLayer->toFront();
}

void PlayFun::closeMenu() {
    m_notesRhythm->start();
    m_bowLayer->toFront();
}

void PlayFun::performModeAction(MenuAction action) {
    if (action == MenuAction::SetAssistantVisibility) {
        m_playAssistant->transition();
    } else if (action == MenuAction::CustomGuideline) {
        m_stage->zooms(services().ui.showPopup, [this] { resumeGameplay(); });
        services().plugins.crashReporter.logEvent("Custome Guidline");
    }
}

// The result popup has priority if it is showing. Failing that, the songbook is shown again, but
// only if it has been created before.
void PlayFun::resumeFromLeaderboard() {
    if (m_popupResult && m_popupResult->showState())
        m_popupResult->resumeFromLeaderboard();
    else if (songbook())
        showSongbook();
}

void PlayFun::onSelectNotenameType() {
    m_notesRhythm->updateViolinNotes();
}

void PlayFun::onLoadSoundfont() {
    m_notesRhythm->changeTrackChannel();
}

void PlayFun::unloadSong() {
    m_notesRhythm->unloadSong();
    m_infoPanel->isVisible = true;
    setStateSceneByChallengeMode();
}

// Resets the score and the panel before the load, so that nothing from the last run is left when
// the notes start. The panel shows the whole song, while the maximum score and the notes come from
// the part.
bool PlayFun::startSong(const SongRecord& part) {
    const SongSelection& chosen = *selection();
    services().core.maxScores.setMaxScore(chosen.song.file, part);
    m_score.reset();
    m_infoPanel->setSong(chosen.song);
    m_infoPanel->setScore(0);
    // A failed load returns before closeMenu(), so the notes are not started.
    if (!m_notesRhythm->loadSong(part, chosen.track, true))
        return false;
    closeMenu();
    return true;
}

// The stream exists while a song is loaded, so it serves as the test.
bool PlayFun::hasSong() const {
    return m_notesRhythm->stream() != nullptr;
}

// A daily challenge locks the assistants and the instrument picker, except in debug mode. It has
// to run again whenever the selection changes, because a normal song must unlock them.
void PlayFun::setStateSceneByChallengeMode() {
    const bool isLocked = selection()->inDailyChallenge && !services().platform.log.debugMode();
    m_playAssistant->setEnabled(!isLocked);
    instrumentPicker().setEnabled(!isLocked);
}

void PlayFun::showTutorial() {
    ApplicationSettings& settings = services().core.settings;
    // True means that the tutorial has been shown. It is saved before the tutorial begins, so
    // quitting halfway does not bring it back at the next start.
    settings.showTutorialPlayFun = true;
    settings.saveSettings();
    services().online.firebase.logEventTutorialBegin();
    lockBack = true;
    // The column would show from behind the violin. The song that follows brings it in.
    m_playAssistant->setEnabled(false);

    auto& tutorial = view().add<BowingTutorial>(services().ui, *m_stage, *m_notesRhythm);
    // Back is unlocked before the tutorial song is selected. The settings are captured by
    // reference and belong to the core, not to this call.
    tutorial.finished.connect(*this, [this, &settings] {
        lockBack = false;
        services().online.firebase.logEventTutorialComplete();
        playSongTutorial();
        settings.runAppFirstTime = true;
        settings.saveSettings();
    });
}

void PlayFun::playSongTutorial() {
    selectSong({.song = songCollections::tutorialSong()});
}

void PlayFun::onSongbookCreated(Songbook& songbook) {
    songbook.events.showTutorialOpenSongBook.connect(*this, [this] { showTutorialOpenSongBook(); });
}

// Marks the explanation as shown and saves that first, then pauses the game. The songbook button
// stays disabled until the coach marks end, so that a press can't open the songbook in the middle
// of them.
void PlayFun::showTutorialOpenSongBook() {
    lockBack = true;
    services().core.settings.tutorialOpenSongBook = true;
    services().core.settings.saveSettings();
    openMenu();
    songbookButton().button().setEnabled(false);
    coachMarks::explainSongbook(view(), services().ui, songbookButton(), [this] {
        songbookButton().button().setEnabled(true);
        resumeGameplay();
    });
}

void PlayFun::launchTutorial(DisplayObject& target) {
    lockBack = true;
    coachMarks::pointAt(view(), target);
}

// Recorded and shared songs skip the records and go straight to the popup. A catalogue song is
// stored first. In the daily challenge, a signed-in player leaves for the standings and gets no
// popup; one who isn't signed in gets the popup like any other run.
void PlayFun::completeSong() {
    logPlayComplete();
    // The tutorial never comes again, so one who quit during it would wait for its end for ever.
    services().core.settings.runAppFirstTime = true;
    services().core.settings.saveSettings();

    const SongSelection& played = *selection();
    PopupResultPlayFun::Result result{
        .score = m_score.playScore(),
        .averageAccuracy = m_score.averageAccuracy(m_notesRhythm->stream()->stepCount()),
        .song = played.song};
    if (!played.song.isRecord && !played.song.isShared) {
        const RunRecords records(services(), played.song, m_score.playScore());
        // Read before store() grants experience: with 500 before the run and 40 earned, the result
        // keeps 500.
        result.expBefore = services().online.user.getExp();
        if (played.inDailyChallenge && services().online.user.isSignedInUser()) {
            records.store(songLabel(), records.challengeExp());
            // Set before enterInChallenge() opens the next scene, since it has to be in force by
            // then.
            doNotRemoveScene = true;
            records.enterInChallenge(result.expBefore);
            addPlayCount();
            return;
        }
        records.store(songLabel(),
                      PopupResultPlayFun::gainOf(services().core.maxScores, result).rewardExp);
    }
    // Created at the first result and reused afterwards, so its signals are connected just once.
    if (!m_popupResult)
        createResultPopup();
    m_popupResult->setResult(result);
    // The popup waits for addPlayCount() to call back. The challenge path passes no callback,
    // because another scene takes over there.
    addPlayCount([this] { showResult(); });
}

void PlayFun::createResultPopup() {
    m_popupResult = view().add<PopupResultPlayFun>(services());
    m_popupResult->playAgain.connect(*this, [this] { playAgain(); });
    m_popupResult->selectSongBook.connect(*this, [this] { showSongbook(); });
    m_popupResult->selectSong.connect(
        *this, [this](const SongRecord& song) { selectSong({.song = song}); });
    m_popupResult->onLogin.connect(*this, [this] { onLogin(); });
    m_popupResult->mainMenu.connect(*this, [this] { home(); });
    m_popupResult->selectRandomSong.connect(*this, [this] { closedSongbook().playRandomSong(); });
}

void PlayFun::showResult() {
    m_popupResult->show();
    refreshSongListView();
}

} // namespace virelle
