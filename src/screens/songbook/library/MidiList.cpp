/*
 * Shows the record tab's rows in a scene of their own. `createContents` builds the bar, the list
 * and the menu, then starts a scan, which empties the table at once and fills it when
 * `addItemsToListView` is called back. Taps on rows return through the signals of `RowActions`, to
 * play a song or publish it.
 */
#include "screens/songbook/library/MidiList.h"

#include "core/Device.h"
#include "core/SceneManager.h"
#include "engine/Runtime.h"
#include "engine/scene/SceneAdapter.h"
#include "engine/views/TableView.h"
#include "screens/SceneParams.h"
#include "screens/Services.h"
#include "screens/songbook/RecordMenu.h"
#include "screens/songbook/model/SongbookData.h"
#include "screens/songbook/rows/RowActions.h"
#include "screens/songbook/rows/SongTable.h"
#include "screens/songbook/topbar/TitleBar.h"

namespace virelle {

/// The songbook's record tab, by itself.
struct MidiList::List {
    List(Services& services, TableView& view)
        : data(services.core, services.songList), actions(services, data),
          table(view, actions, {.pinsHeaders = true, .listenButtonActs = true}) {}

    // The order of these fields matters: `actions` is built from `data`, and `table` from
    // `actions`. They are destroyed in reverse.
    SongbookData data;
    RowActions actions;
    SongTable table;
};

MidiList::MidiList(Services& services) : LibraryScene(services, 300ms) {}

// Defaulted here, where `List` is complete, so that `unique_ptr` can delete it.
MidiList::~MidiList() = default;

void MidiList::createContents(const SceneEvent& event) {
    // `any_cast` to a reference throws `std::bad_any_cast` if the scene was opened with params of
    // another type.
    setPreviousScene(std::any_cast<const MidiListParams&>(event.params).previousScene);
    auto& bar = view().add<TitleBar>(services().ui, {.title = "Share my songs"});
    bar.onBackPress.connect(*this, [this] { goBack(); });
    createListView(bar.bottom());
    // The bar is made before the list, whose top is the bar's bottom edge, so it has to be raised
    // over the list afterwards.
    bar.toFront();
    createRecordButton();
    scanForSongs();
}

// The list is missing if `createContents` failed before `createListView`, and the scene can still
// be left then.
void MidiList::stopPreview() {
    if (m_list)
        m_list->actions.player.stopPlaying();
}

void MidiList::createListView(double top) {
    const Bounds screen = screenBounds();
    m_list = std::make_unique<List>(
        services(), view().add<TableView>(
                        {.top = top, .width = screen.width(), .height = screen.bottom - top}));
    m_list->actions.playSong.connect(*this, [this](const SongRecord& entry) { playSong(entry); });
    m_list->actions.publish.connect(*this,
                                    [this](const SongRecord& entry) { performUploadSong(entry); });
}

void MidiList::createRecordButton() {
    auto& menu = view().add<RecordMenu>({.height = 60 * mdp,
                                         .recordNewSong = [this] { recordNewSong(); },
                                         .openMIDI = [this] { scanForSongs(); }});
    menu.slideTo(true);
}

// Serves both the first fill and the menu's MIDI button, so rows of an earlier scan are removed
// before the new one starts.
void MidiList::scanForSongs() {
    perform("scanForSongs", [this] {
        m_list->table.view().deleteAllRows();
        m_list->data.addRecordSong();
        m_list->data.addMidiSongs({*this, [this] { addItemsToListView(); }});
    });
}

// The scan may end when the scene is already being left; `perform` then drops the call.
void MidiList::addItemsToListView() {
    perform("addItemsToListView", [this] {
        SongbookData::Rows rows = m_list->data.rowsOf(SongbookData::recordTab);
        // Recordings are deleted in the songbook only, so here they are files like any other.
        for (SongbookRow& row : rows) {
            if (row.isFile())
                row.kind = SongbookRow::Kind::MidiFile;
        }
        m_list->table.setRows(std::move(rows));
    });
}

void MidiList::goBack() {
    perform("goBack", [this] { backToPreviousScene({.showSharedSong = true}); });
}

void MidiList::playSong(const SongRecord& entry) {
    perform("playSong", [&] { backToPreviousScene({.playSong = entry}); });
}

void MidiList::recordNewSong() {
    // Opens the play scene to record, rather than going back to the previous scene. The preview is
    // stopped by `sceneWillExit`.
    perform("recordNewSong", [] {
        scenes().openScene(
            SceneManager::getPlaynoteSceneName(),
            {.effect = SceneEffect::Fade, .time = 500ms, .params = PlayParams{.record = true}});
    });
}

} // namespace virelle
