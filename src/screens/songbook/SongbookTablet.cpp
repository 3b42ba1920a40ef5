/*
 * Shows the tabs in a column beside a single table, which is refilled for each new tab or search.
 * A choice in the column reaches `onCategoryChosen`, which opens the tab directly or, during a
 * search, by way of closing the search group. While results are shown the current index is absent,
 * and `refreshSongListView` and `selectCategory` both rely on that.
 */
#include "screens/songbook/SongbookTablet.h"

#include "core/Device.h"
#include "engine/Runtime.h"
#include "engine/time/Timers.h"
#include "engine/views/TableView.h"
#include "screens/songbook/SongbookStyle.h"
#include "screens/songbook/model/SongbookData.h"
#include "screens/songbook/rows/RowActions.h"
#include "screens/songbook/topbar/TopBarViolinTablet.h"
#include "ui/Ui.h"
#include "ui/layout/Align.h"
#include "ui/paging/VerticalCategory.h"

namespace virelle {

namespace {

namespace style = songbookStyle;

// In dp, like the bar height, so it is multiplied by `dp` where it is used.
constexpr double columnWidth = 280;
constexpr Milliseconds rescanDelay = 400ms;

double heightUnderBar() {
    return screenBounds().height() - style::barHeight * dp;
}

} // namespace

SongbookTablet::SongbookTablet(const Context& context)
    : SongbookLayout(context), m_table(createSongList(), actions()),
      m_categoryList(createCategoryList()), m_topBar(createTopBar()) {
    listenTo(m_topBar);
    m_categoryList.selected.connect(*this, [this](std::size_t index) { onCategoryChosen(index); });
    actions().recordingDeleted.connect(*this, [this](const SongRecord&) {
        timers().after(rescanDelay, *this, [this] { openMIDI(); });
    });
    // Comes last because choosing a tab uses the table, the bar and the connection made above.
    m_categoryList.setSelected(SongbookData::mySongsTab);
}

void SongbookTablet::openTab(std::size_t index) {
    m_categoryList.setSelected(index);
}

void SongbookTablet::refreshSongListView() {
    if (const auto index = currentCatIndex())
        m_table.setRows(data().rowsOf(*index));
    else
        m_table.view().reloadData();
}

double SongbookTablet::recordMenuHeight() const {
    return 100 * dp;
}

void SongbookTablet::didFlyIn() {
    m_topBar.showSearchBox();
}

// The list starts one `deviceScale` higher than the bar's lower edge and is taller by the same
// amount. The two cancel out, so it still ends at the bottom of the screen.
TableView& SongbookTablet::createSongList() {
    return add<TableView>({.left = columnWidth * dp,
                           .top = style::barHeight * dp - deviceScale,
                           .width = screenBounds().width() - columnWidth * dp,
                           .height = heightUnderBar() + deviceScale,
                           .isBounceEnabled = false,
                           .bottomPadding = 60 * dp});
}

VerticalCategory& SongbookTablet::createCategoryList() {
    std::vector<VerticalCategory::Item> items;
    // Items are added in the order of `tabs()`, so an item's index is also the tab's index.
    for (const SongTab& tab : data().tabs()) {
        items.push_back({.icon = tab.icon, .name = ui().getString(tab.name)});
        if (tab.name == StringKey::MENU_SHARED_SONG)
            items.back().onTouch = [this] { sharedSongsChosen.emit(); };
    }
    auto& list = add<VerticalCategory>({.width = columnWidth * dp,
                                        .height = heightUnderBar(),
                                        .rowHeight = 60 * dp,
                                        .rowColor = {.over = Color::white(0.18)},
                                        .selectedColor = style::header.from.withAlpha(0.6),
                                        .backgroundColor = Color::black(0.3),
                                        .nameColor = style::ivory,
                                        .iconColor = style::gold});
    list.y = style::barHeight * dp;
    list.addItems(items);
    return list;
}

TopBarViolinTablet& SongbookTablet::createTopBar() {
    // The search group keeps clear of the column: 280 + 10 = 290 dp.
    return add<TopBarViolinTablet>(ui(), {.width = screenBounds().width(),
                                          .height = style::barHeight * dp,
                                          .searchGroupPadding = (columnWidth + 10) * dp});
}

void SongbookTablet::onCategoryChosen(std::size_t index) {
    // Stored first, because hiding the search group leads to `onHideSearchGroup`, which opens this
    // tab.
    m_lastCategory = index;
    if (m_topBar.onSearching())
        m_topBar.hideSearchGroup();
    else
        selectCategory(index);
}

void SongbookTablet::selectCategory(std::size_t index) {
    // Choosing the open tab again changes nothing, and its preview plays on. After a search the
    // index is absent, so the same tab does get filled again.
    if (index == currentCatIndex())
        return;
    actions().player.stopPlaying();
    setCurrentCatIndex(index);
    m_table.replaceRows({});

    // A scan may end after the player has moved on. If the record tab was left for tab 0, the late
    // call finds another index and leaves the rows of tab 0 alone.
    const auto fill = [this, index] {
        if (index == currentCatIndex())
            refreshSongListView();
    };
    if (index == SongbookData::recordTab)
        data().addMidiSongs({*this, fill});
    else
        fill();
    selectFirstRow();
    m_topBar.setCategoryLabel(ui().getString(data().tabs()[index].name));
}

void SongbookTablet::searchForSong(const std::string& text) {
    // With no current tab, a refresh redraws the results instead of replacing them with a tab's
    // rows.
    setCurrentCatIndex(std::nullopt);
    m_table.replaceRows(data().search(text));
}

void SongbookTablet::onHideSearchGroup() {
    selectCategory(m_lastCategory);
}

} // namespace virelle
