/*
 * Runs the song browser popup: it opens and closes it, reacts to its rows, tabs and buttons, and
 * reports the player's choice to the host through `events`. The working objects live in `Parts`,
 * which `initData` must create before nearly everything else. Most choices go through `leave` or
 * `hide`, so their event is emitted when the flight out has ended. Two flags steer this:
 * `wasHidden` brings the preview back at the next opening, and `lockBack` holds the player inside
 * during the tutorial.
 */
#include "screens/songbook/Songbook.h"

#include "core/Core.h"
#include "core/Device.h"
#include "core/ErrorGuard.h"
#include "core/SceneNames.h"
#include "core/settings/ApplicationSettings.h"
#include "engine/Runtime.h"
#include "engine/input/Keyboard.h"
#include "engine/scene/SceneAdapter.h"
#include "engine/views/TableView.h"
#include "music/SongCollections.h"
#include "plugins/Plugins.h"
#include "plugins/analytics/CrashReporter.h"
#include "screens/Services.h"
#include "screens/controls/Spotlight.h"
#include "screens/songbook/RecordMenu.h"
#include "screens/songbook/SongPublisher.h"
#include "screens/songbook/SongbookFactory.h"
#include "screens/songbook/model/SongbookData.h"
#include "screens/songbook/rows/InstrumentButtons.h"
#include "screens/songbook/rows/RowActions.h"
#include "screens/songbook/rows/SongTable.h"
#include "ui/button/ActionButton.h"

#include <stdexcept>

namespace virelle {

namespace {

constexpr Milliseconds tutorialPause = 500ms;

} // namespace

// Groups what needs the songbook to be in place, so that it can be built later than the popup
// itself. Members are built in the order of their declaration, and later ones use earlier ones:
// the actions need the data, the layout needs both, and the menu asks the layout for its height.
// Keep that order.
struct Songbook::Parts {
    // The publisher's popups open in the songbook's parent and not in its content, so the songbook
    // must already have a parent here.
    Parts(Songbook& songbook, Services& services)
        : data(services.core, services.songList), actions(services, data),
          publisher(services, *songbook.parent(),
                    [&songbook](Action then) { songbook.hide(std::move(then)); }),
          layout(addSongbookLayout(songbook.content(), {services.ui, data, actions})),
          recordMenu(songbook.content().add<RecordMenu>(
              {.height = layout.recordMenuHeight(),
               .recordNewSong = [&songbook] { songbook.recordNewSong(); },
               .openMIDI = [&songbook] { songbook.openMIDI(); }})) {}

    bool isOnRecordTab() const { return layout.currentCatIndex() == SongbookData::recordTab; }

    SongbookData data;
    RowActions actions;
    SongPublisher publisher;
    SongbookLayout& layout;
    RecordMenu& recordMenu;
    /// The selected song has been silenced by a closing, so the next opening plays it again.
    bool wasHidden = false;
};

Songbook::Songbook(Services& services) : Popup(services.ui), m_services(services) {}

Songbook::~Songbook() = default;

void Songbook::initData() {
    guarded("initData", [this] {
        m_parts = std::make_unique<Parts>(*this, m_services);
        // Comes after the assignment because it reaches the parts through `m_parts`.
        connectParts();
    });
}

// Puts the daily song, the instrument buttons and the record menu into their starting state before
// the flight begins. What needs the songbook in place, such as the preview, waits for `didFlyIn`.
void Songbook::show(Action done) {
    guarded("show", [&] {
        parts().data.refreshDailySong();
        if (InstrumentButtons* buttons = parts().layout.table().instrumentButtons())
            buttons->slideBack(0ms);
        parts().recordMenu.park();
        flyIn([this, done = std::move(done)] { didFlyIn(done); });
    });
}

// Silences the preview and closes the menu at once, then runs the rest after the flight. `done` is
// also called when there is nothing to fly out.
void Songbook::hide(Action done) {
    guarded("hide", [&] {
        keyboard().clearFocus();
        stopPlaying();
        parts().recordMenu.closeMenu();
        parts().wasHidden = true;
        const auto didFlyOut = [this, done = std::move(done)] {
            parts().layout.didFlyOut();
            // Stops a second time, for a preview that began during the flight.
            stopPlaying();
            runIfSet(done);
        };
        // An invisible songbook has no flight to wait for, so the closing steps run immediately.
        if (isVisible)
            flyOut(didFlyOut);
        else
            didFlyOut();
    });
}

bool Songbook::onKeyEvent() {
    if (!lockBack)
        close();
    // The key counts as handled even while locked, so it is not passed on.
    return true;
}

void Songbook::refreshSongListData() {
    guarded("refreshSongListData", [this] { parts().data.rebuild(); });
}

void Songbook::refreshSongListView() {
    guarded("refreshSongListView", [this] { parts().layout.refreshSongListView(); });
}

void Songbook::stopPlaying() {
    // Tests the pointer instead of calling `parts()`, which would throw. Removal also comes
    // through here, possibly before `initData`.
    if (m_parts)
        m_parts->actions.player.stopPlaying();
}

void Songbook::playRandomSong(bool isTutorial) {
    guarded("playRandomSong", [&] {
        const auto song = isTutorial ? songCollections::tutorialCarol() : parts().data.randomSong();
        // There may be no song to choose, and then nothing is emitted.
        if (song)
            events.selectSong.emit({.song = *song});
    });
}

void Songbook::playSongTutorial() {
    guarded("playSongTutorial", [this] {
        stopPlaying();
        events.selectSong.emit({.song = songCollections::tutorialSong()});
    });
}

void Songbook::addRecordSong() {
    guarded("addRecordSong", [this] { parts().data.addRecordSong(); });
}

void Songbook::addMidiSongs(Action done) {
    guarded("addMidiSongs", [&] { parts().data.addMidiSongs({*this, std::move(done)}); });
}

void Songbook::openMIDI() {
    guarded("openMIDI", [this] { parts().layout.openMIDI(); });
}

void Songbook::refreshMidiSongsList() {
    guarded("refreshMidiSongsList", [this] {
        if (parts().isOnRecordTab())
            parts().layout.refreshSongListView();
    });
}

void Songbook::showRecordTab() {
    guarded("showRecordTab", [this] {
        // Runs directly when the songbook is showing, and otherwise as the last part of the
        // opening, after `didFlyIn` has dealt with the preview and the menu.
        const auto openTab = [this] { parts().layout.openTab(SongbookData::recordTab); };
        if (showState())
            openTab();
        else
            show(openTab);
    });
}

void Songbook::shareSong() {
    leave([this] { events.shareSong.emit(); });
}

void Songbook::gotoShareSongScene(const SongRecord& song) {
    leave([this, song] { events.gotoShareSongScene.emit(song); });
}

void Songbook::showTutorialSelectSong() {
    guarded("showTutorialSelectSong", [this] {
        parts().layout.openTab(parts().data.indexOf(StringKey::CATEGORY_TOP_HITS));
        SongTable& table = parts().layout.table();
        // If the tutorial song is not in this tab, the first row stands in for it.
        const std::size_t row = table.find(songCollections::tutorialSong().file).value_or(0);
        table.view().scrollToIndex(row);
        table.select(row);
        // Locked before the pause, so the player cannot leave with the back key before the
        // spotlight appears.
        lockBackKey(true);
        timers().after(tutorialPause, *this, [this] { pointAtViolinButton(); });
    });
}

void Songbook::willBeRemoved() {
    stopPlaying();
}

// Gives access to the parts and throws if `initData` has not built them. Callers inside `guarded`
// leave that exception to the guard.
Songbook::Parts& Songbook::parts() const {
    if (!m_parts)
        throw std::logic_error("the songbook has no data");
    return *m_parts;
}

void Songbook::guarded(const char* operation, const Action& action) {
    m_services.core.guard.run("Songbook", operation, action);
}

// Wires the signals of the rows, the publisher and the layout to this songbook. The lambdas may
// hold `all` by reference because it names the object that `m_parts` owns on the heap, not a local
// copy.
void Songbook::connectParts() {
    Parts& all = parts();
    all.actions.playSong.connect(*this, [this](const SongRecord& song) { playSong(song); });
    all.actions.openLeaderboard.connect(*this,
                                        [this](const std::string& id) { openLeaderboard(id); });
    all.actions.publish.connect(
        *this, [&all](const SongRecord& entry) { all.publisher.performUploadSong(entry); });
    all.publisher.onLogin.connect(*this, [this] { events.onLogin.emit(); });

    all.layout.onBackPress.connect(*this, [this] { close(); });
    all.layout.sharedSongsChosen.connect(*this, [this] { shareSong(); });
    // The record menu follows the tabs: it slides in on the record tab and out on any other.
    all.layout.tabChanged.connect(*this, [&all] { all.recordMenu.slideTo(all.isOnRecordTab()); });
}

void Songbook::didFlyIn(const Action& done) {
    SongTable& table = parts().layout.table();
    // The exchange clears the flag even when no catalogue song is selected, so one closing leads
    // to one replay at most.
    if (std::exchange(parts().wasHidden, false) && table.hasCatalogueSongSelected())
        table.selectAgain();
    // The menu was parked by `show`, so on another tab it simply stays beyond the edge.
    parts().recordMenu.slideTo(parts().isOnRecordTab());
    parts().layout.didFlyIn();
    runIfSet(done);
    m_services.plugins.crashReporter.logEvent("Open Songbook",
                                              {{"Action", scenes().currentSceneName()}});
}

/// A songbook that is on its way out can still be touched, but only the first wish counts.
void Songbook::leave(Action then) {
    // A showing songbook flies out, and one that is already invisible runs `then` at once. One
    // that is visible but no longer showing is on its way out, and the request is dropped.
    if (showState() || !isVisible)
        hide(std::move(then));
}

void Songbook::close() {
    leave([this] { events.closeSongBook.emit(); });
}

void Songbook::recordNewSong() {
    leave([this] {
        events.closeSongBook.emit();
        events.record.emit();
    });
}

// Takes the song by value because its daily mark is set here before it goes to the host.
void Songbook::playSong(SongRecord song, std::optional<Instrument> instrument) {
    // A second tap during the flight out ends here, so the host does not receive two songs for one
    // closing.
    if (!showState())
        return;
    guarded("playSong", [&] {
        song.isDailyFree = parts().data.isDailySong(song);
        parts().data.addToRecent(song);
        // The list of played songs has just changed, so the tab is redrawn if it is the one in
        // view.
        if (parts().layout.currentCatIndex() == SongbookData::mySongsTab)
            parts().layout.refreshSongListView();
        // Copies the song and the instrument, since the event is emitted after this call may have
        // returned.
        hide([this, song, instrument] {
            events.selectSong.emit({.song = song, .forcedInstrument = instrument});
        });
    });
}

void Songbook::openLeaderboard(const std::string& songId) {
    // The id is copied because the overlay opens after the flight, when the caller's string may be
    // gone.
    leave([songId] {
        scenes().openOverlay(
            sceneNames::globalLeaderboard,
            {.effect = SceneEffect::SlideUp, .time = 300ms, .params = LeaderboardParams{songId}});
    });
}

void Songbook::pointAtViolinButton() {
    const InstrumentButtons* buttons = parts().layout.table().instrumentButtons();
    // With no top hits there is nothing to point at, and the player must not be left locked in.
    if (!buttons) {
        lockBackKey(false);
        return;
    }
    ActionButton& violin = buttons->button(Instrument::Violin);
    auto& spotlight = content().add<Spotlight>();
    const Point place = violin.contentBounds().center();
    spotlight.lift(violin);
    // The offset grows with `dp`: at 2 the pointer is placed 56 and 16 units from the button's
    // centre.
    spotlight.pointAt(place + Point{28, 8} * dp);
    violin.inTutorial = true;
    // Tied to the spotlight and not to the songbook, since this reaction belongs to the tutorial
    // alone.
    violin.performAction.connect(spotlight, [this, &spotlight](Point) {
        spotlight.close();
        finishTutorial();
    });
}

// Frees the back key, then records the tutorial as done so that this is kept in the settings. If
// the other tutorial is still open, the host hears of it after a pause of 500 ms.
void Songbook::finishTutorial() {
    lockBackKey(false);
    ApplicationSettings& settings = m_services.core.settings;
    settings.tutorialSelectSong = true;
    settings.saveSettings();
    if (!settings.tutorialOpenSongBook)
        timers().after(tutorialPause, *this, [this] { events.showTutorialOpenSongBook.emit(); });
}

// Sets the songbook's own flag and that of the current scene together, since each object keeps
// one. Every lock needs a matching unlock, or the back key stays dead.
void Songbook::lockBackKey(bool isLocked) {
    lockBack = isLocked;
    if (Scene* scene = scenes().currentScene())
        scene->lockBack = isLocked;
}

} // namespace virelle
