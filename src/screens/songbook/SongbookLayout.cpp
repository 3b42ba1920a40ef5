/*
 * Holds what both layouts do alike: the top bar's signals are passed on to the virtual search
 * handlers, rows are redrawn when favorites change, and the index of the current tab is kept.
 */
#include "screens/songbook/SongbookLayout.h"

#include "screens/songbook/SongbookBackdrop.h"
#include "screens/songbook/model/SongbookData.h"
#include "screens/songbook/rows/RowActions.h"
#include "screens/songbook/topbar/TopBarViolin.h"

namespace virelle {

SongbookLayout::SongbookLayout(const Context& context) : m_context(context) {
    add<SongbookBackdrop>();
    actions().favoritesChanged.connect(*this, [this] {
        if (m_currentCatIndex == SongbookData::mySongsTab)
            refreshSongListView();
    });
}

void SongbookLayout::openMIDI() {
    data().addRecordSong();
    data().addMidiSongs();
    refreshSongListView();
    selectFirstRow();
}

void SongbookLayout::listenTo(TopBarViolin& topBar) {
    topBar.onBackPress.connect(*this, [this] { onBackPress.emit(); });
    topBar.searchForSong.connect(*this, [this](const std::string& text) { searchForSong(text); });
    topBar.onHideSearchGroup.connect(*this, [this] { onHideSearchGroup(); });
}

// Stores the index before emitting, so a `tabChanged` listener that reads `currentCatIndex()` gets
// the new tab, or none during a tablet search.
void SongbookLayout::setCurrentCatIndex(std::optional<std::size_t> index) {
    m_currentCatIndex = index;
    tabChanged.emit();
}

} // namespace virelle
