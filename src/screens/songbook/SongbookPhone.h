#pragma once

#include "screens/songbook/SongbookLayout.h"
#include "screens/songbook/rows/SongTable.h"

#include <map>

namespace virelle {

class AndroidTabAndListView;
class TopBarViolinPhone;

/// The songbook on a phone: a page for each tab, side by side under a tab bar. Each page keeps its
/// own place and its own selection.
class SongbookPhone : public SongbookLayout {
public:
    explicit SongbookPhone(const Context& context);

    SongTable& table() override { return m_tables.at(*currentCatIndex()); }
    void openTab(std::size_t index) override;
    void refreshSongListView() override;
    double recordMenuHeight() const override;
    void didFlyOut() override { m_hasScannedStorage = false; }

private:
    TopBarViolinPhone& createTopBar();
    AndroidTabAndListView& createSongList();
    void addSongItems(TableView& page, std::size_t index);
    void selectCategory(std::size_t index);
    void onTabSelected(std::size_t index);
    void refill(double scrollPosition);

    void selectFirstRow() override;
    void searchForSong(const std::string& text) override;
    void onHideSearchGroup() override;

    std::map<std::size_t, SongTable> m_tables;
    TopBarViolinPhone& m_topBar;
    AndroidTabAndListView& m_pages;
    /// Set while search results stand in for the current tab's rows.
    std::optional<double> m_scrollBeforeSearch;
    /// The pages are on their way to the current tab.
    bool m_isArriving = false;
    bool m_hasScannedStorage = false;
};

} // namespace virelle
