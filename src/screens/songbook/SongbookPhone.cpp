/*
 * Runs the songbook as sliding pages, with a `SongTable` for each page filled so far. A tab chosen
 * in the bar reaches `selectCategory`, which stops the preview, ends a search and starts the
 * slide; `onTabSelected` then handles the arrival. A search borrows the current page's table, and
 * `m_scrollBeforeSearch` both marks it and keeps the place to return to.
 */
#include "screens/songbook/SongbookPhone.h"

#include "core/Device.h"
#include "engine/Runtime.h"
#include "engine/time/Timers.h"
#include "screens/songbook/SongbookStyle.h"
#include "screens/songbook/model/SongbookData.h"
#include "screens/songbook/rows/RowActions.h"
#include "screens/songbook/topbar/TopBarViolinPhone.h"
#include "ui/Ui.h"
#include "ui/layout/Align.h"
#include "ui/paging/AndroidTabAndListView.h"

namespace virelle {

namespace {

/// Until a deleted row has slid out and its gap has closed.
constexpr Milliseconds deletionTime = 550ms;

} // namespace

SongbookPhone::SongbookPhone(const Context& context)
    : SongbookLayout(context), m_topBar(createTopBar()), m_pages(createSongList()) {
    // The pages need the bar's `tabBar()`, so the bar is built first and then has to be raised
    // over them.
    m_topBar.toFront();
    listenTo(m_topBar);
    m_topBar.tabBar().selected.connect(
        *this, [this](const TabBar::Selection& tab) { selectCategory(tab.index); });
    m_pages.onTabSelected.connect(*this, [this](std::size_t index) { onTabSelected(index); });
    actions().recordingDeleted.connect(*this, [this](const SongRecord&) {
        timers().after(deletionTime, *this, [this] { refreshSongListView(); });
    });

    // `table()` dereferences the current index and finds the page's table with `at`, which throws
    // if there is none. So the index and the page come before the first row.
    setCurrentCatIndex(SongbookData::mySongsTab);
    m_pages.setSelected(SongbookData::mySongsTab);
    table().selectFirstRow();
}

void SongbookPhone::openTab(std::size_t index) {
    m_topBar.setTabFocus(index, Slide{.time = 200ms});
}

void SongbookPhone::refreshSongListView() {
    if (m_scrollBeforeSearch)
        table().view().reloadData();
    else
        refill(table().view().contentPosition());
}

double SongbookPhone::recordMenuHeight() const {
    return 40 * dp;
}

TopBarViolinPhone& SongbookPhone::createTopBar() {
    std::vector<TabButton> tabs;
    for (const SongTab& tab : data().tabs())
        tabs.push_back({.label = ui().getString(tab.name)});
    return add<TopBarViolinPhone>(ui(), {.width = screenBounds().width(),
                                         .height = songbookStyle::barHeight * dp,
                                         .tabs = std::move(tabs)});
}

AndroidTabAndListView& SongbookPhone::createSongList() {
    const double top = songbookStyle::barHeight * dp;
    return add<AndroidTabAndListView>(
        m_topBar.tabBar(),
        {.listViewData = {.top = top,
                          .width = screenBounds().width(),
                          .height = screenBounds().height() - top,
                          .isBounceEnabled = false,
                          .bottomPadding = 6 * dp},
         .addRowItems = [this](TableView& page, std::size_t index) { addSongItems(page, index); }});
}

void SongbookPhone::addSongItems(TableView& page, std::size_t index) {
    m_tables.try_emplace(index, page, actions()).first->second.setRows(data().rowsOf(index));
}

// A search is ended while the old tab is still current, because `refill` writes to the current
// tab's table.
void SongbookPhone::selectCategory(std::size_t index) {
    actions().player.stopPlaying();
    if (m_scrollBeforeSearch)
        onHideSearchGroup();

    // Asked before `setSelected`, which may fill the page: rows fetched just now need no refresh.
    const bool wasFilled = m_tables.contains(index);
    m_pages.setSelected(index, Slide{});
    m_isArriving = true;
    setCurrentCatIndex(index);
    // Hearts, stars and the songs played last may have changed since.
    if (wasFilled)
        refreshSongListView();
    selectFirstRow();
}

// On the way from tab 0 to tab 3, pages 1 and 2 differ from the current index and leave
// `m_isArriving` set. Page 3 clears it and goes on, so a second report of page 3 ends here.
void SongbookPhone::onTabSelected(std::size_t index) {
    if (index != currentCatIndex() || !std::exchange(m_isArriving, false))
        return;
    // The flag is touched on the record tab alone. Storage is scanned at the first arrival there,
    // and again after `didFlyOut` has cleared the flag.
    if (index == SongbookData::recordTab && !std::exchange(m_hasScannedStorage, true))
        data().addMidiSongs({*this, [this] { refreshSongListView(); }});
}

void SongbookPhone::refill(double scrollPosition) {
    table().setRows(data().rowsOf(*currentCatIndex()));
    table().view().scrollTo(scrollPosition);
}

void SongbookPhone::selectFirstRow() {
    if (!table().selectAgain())
        table().selectFirstRow();
}

// When `lo` grows to `lov`, the position from before `lo` is kept, since by then the table shows
// results.
void SongbookPhone::searchForSong(const std::string& text) {
    if (!m_scrollBeforeSearch)
        m_scrollBeforeSearch = table().view().contentPosition();
    table().replaceRows(data().search(text));
}

void SongbookPhone::onHideSearchGroup() {
    const auto before = std::exchange(m_scrollBeforeSearch, std::nullopt);
    refill(before.value_or(table().view().contentPosition()));
}

} // namespace virelle
