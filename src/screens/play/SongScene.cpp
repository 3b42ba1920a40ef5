/*
 * Takes a chosen song to a running part. A selection is stored, then either resolved to a file on
 * the device and started, or requested online, in which case the downloaded record goes through
 * selectSong again. The songbook, the portal, a replay and a change of instrument all use that
 * same path. The songbook is created when first needed and wired to the scene there.
 * addSongControls has to run before the first selection, which uses the progress bar and the
 * instrument picker.
 */
#include "screens/play/SongScene.h"

#include "core/Core.h"
#include "core/SceneNames.h"
#include "core/settings/ApplicationSettings.h"
#include "core/songs/CachedLists.h"
#include "core/songs/SongFiles.h"
#include "engine/Runtime.h"
#include "engine/scene/SceneAdapter.h"
#include "online/FirebaseBridge.h"
#include "online/Online.h"
#include "plugins/Plugins.h"
#include "plugins/analytics/AnalyticsClient.h"
#include "plugins/analytics/CrashReporter.h"
#include "screens/Services.h"
#include "screens/controls/InstrumentPicker.h"
#include "screens/controls/SongProgress.h"
#include "screens/controls/SongbookButton.h"
#include "screens/play/PartFetcher.h"
#include "screens/shell/RateReminder.h"
#include "screens/songbook/Songbook.h"
#include "ui/button/ActionZoomButton.h"

namespace virelle {

void SongScene::selectSong(const SongSelection& selection) {
    // Ends the wait for an earlier download, whose late arrival would otherwise replace this newer
    // choice.
    m_download.reset();
    // The copy is complete before the old value is overwritten, so the argument may refer to the
    // stored selection itself.
    m_selection = SongSelection(selection);
    unloadSong();

    Core& core = services().core;
    // Checked before the local files, since an older copy on the device would otherwise be found
    // and played. No instrument is passed, so the request uses the one in the settings.
    if (core.cachedLists.hasNewRevision(m_selection->song)) {
        requestSongOnline(std::nullopt);
        return;
    }
    const ResolvedSong resolved =
        core.songFiles.getFileByInstrument(m_selection->song, m_selection->forcedInstrument);
    if (!resolved.descriptor) {
        requestSongOnline(m_selection->forcedInstrument);
        return;
    }
    adoptInstrument(resolved.instrument);
    instrumentPicker().setActive(resolved.isAvailable);
    // The bar is reset and shown before startSong, so a mode that hides it there has the last
    // word.
    songProgress().setProgress(0);
    songProgress().isVisible = true;
    // A part that could not be started is not logged as a selection.
    if (startSong(*resolved.descriptor))
        logSelection();
}

void SongScene::onLogin() {
    PlayScene::onLogin();
    if (m_songbook)
        m_songbook->refreshSongListData();
    refreshSongListView();
}

void SongScene::addSongControls(Group& layer) {
    m_songProgress = layer.add<SongProgress>();
    m_songProgress->toBack();
    m_songProgress->isVisible = false;
    m_songbookButton = layer.add<SongbookButton>(services().ui);
    m_songbookButton->button().performAction.connect(*this, [this] { showSongbook(); });
    addControls(layer);
}

void SongScene::playAgain() {
    if (m_selection)
        selectSong({.song = m_selection->song, .track = m_selection->track});
}

std::string SongScene::songLabel() const {
    return m_selection ? m_selection->song.title + " - " + m_selection->song.author : "";
}

void SongScene::logPlayComplete() {
    services().plugins.analyticsClient.logEvent("PlayComplete", name(), songLabel());
}

// Without a result to show, the song is just counted and the rate popup is not consulted.
void SongScene::addPlayCount(Action showResult) {
    services().rateReminder.addPlayCount();
    if (showResult)
        services().rateReminder.afterRatePopup(*this, std::move(showResult));
}

void SongScene::showSongbook(Action onShown) {
    pauseGameplay();
    if (!m_songbook)
        createSongbook();
    // When the songbook is already showing, onShown is dropped without being run.
    if (!m_songbook->showState())
        m_songbook->show(std::move(onShown));
}

Songbook& SongScene::closedSongbook() {
    if (!m_songbook) {
        // Only a songbook made here is silenced; one that exists already is returned as it is,
        // even if it is open.
        createSongbook();
        m_songbook->stopPlaying();
    }
    return *m_songbook;
}

void SongScene::refreshSongListView() {
    if (m_songbook)
        m_songbook->refreshSongListView();
}

void SongScene::gotoShareSongScene(const SongRecord& song) {
    // Keeps this scene alive, because the details scene is given its name as the place to return
    // to.
    doNotRemoveScene = true;
    scenes().openScene(sceneNames::songDetails,
                       {.effect = SceneEffect::SlideLeft,
                        .time = 400ms,
                        .params = SongDetailsParams{.song = song, .previousScene = name()}});
}

void SongScene::playShareSong(const PortalSong& song) {
    if (const auto record = PartFetcher(services()).sharedSongRecord(song)) {
        selectSong({.song = *record});
        // The game resumes after the new song has been selected, not with the old one still
        // loaded.
        closeMenu();
    } else {
        onPortalClosed();
        services().online.firebase.showSongNotAvailable(song.songId);
    }
}

void SongScene::uploadSong() {
    doNotRemoveScene = true;
    openMidiList(name());
}

void SongScene::onInstrumentSelected() {
    showInstrument();
    // A mode may report a song only after a selection, since m_selection is read here without a
    // check.
    if (hasSong()) {
        selectSong({.song = m_selection->song,
                    .track = m_selection->track,
                    .forcedInstrument = services().core.settings.instrument});
    }
}

void SongScene::requestSongOnline(std::optional<Instrument> instrument) {
    // Remembered because the settings may name another instrument once getSongOnline returns; the
    // picker and the mode are then brought up to date.
    const Instrument before = services().core.settings.instrument;
    PartFetcher(services())
        .getSongOnline(
            m_selection->song, instrument.value_or(before), m_download,
            [this](const SongRecord& song) {
                // A download that arrives while the scene is out of focus is not started. The
                // daily challenge mark is carried over to the new selection, so logSelection still
                // sees it.
                if (inFocus)
                    selectSong({.song = song, .inDailyChallenge = m_selection->inDailyChallenge});
            });
    if (services().core.settings.instrument != before)
        showInstrument();
}

void SongScene::adoptInstrument(Instrument instrument) {
    ApplicationSettings& settings = services().core.settings;
    // An unchanged instrument costs neither a save nor a refresh of the mode and the song list.
    if (instrument == settings.instrument)
        return;
    settings.instrument = instrument;
    settings.saveSettings();
    showInstrument();
}

void SongScene::showInstrument() {
    instrumentPicker().setDisplayInstrument();
    refreshInstrument();
    refreshSongListView();
}

void SongScene::logSelection() {
    const SongRecord& song = m_selection->song;
    CrashReporter& reporter = services().plugins.crashReporter;
    // Shared and recorded songs are logged by title alone, and a song that is both counts as
    // shared. The daily challenge mark matters only for the remaining songs, which it keeps out of
    // the log.
    if (song.isShared || song.isRecord) {
        reporter.logEvent(song.isShared ? "Play Shared Songs" : "Play MIDI File",
                          {{"Scene", name()}, {"Label", song.title}});
    } else if (!m_selection->inDailyChallenge) {
        services().online.firebase.logEventSelectContent("song", song.file);
        reporter.logEvent("Select Song", {{"Scene", name()}, {"Label", songLabel()}});
    }
}

void SongScene::createSongbook() {
    m_songbook = view().add<Songbook>(services());
    m_songbook->initData();
    auto& events = m_songbook->events;
    events.selectSong.connect(*this, [this](const SongSelection& choice) {
        // The choice is taken first, so that closeMenu resumes with the new song's state.
        selectSong(choice);
        closeMenu();
    });
    events.closeSongBook.connect(*this, [this] {
        onLoadSoundfont();
        closeMenu();
    });
    events.record.connect(*this, [this] { record(); });
    events.onLogin.connect(*this, [this] { onLogin(); });
    events.shareSong.connect(*this, [this] { gotoSharePortal(); });
    events.gotoShareSongScene.connect(*this,
                                      [this](const SongRecord& song) { gotoShareSongScene(song); });
    onSongbookCreated(*m_songbook);
}

} // namespace virelle
