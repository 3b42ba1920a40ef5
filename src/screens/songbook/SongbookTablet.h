#pragma once

#include "screens/songbook/SongbookLayout.h"
#include "screens/songbook/rows/SongTable.h"

namespace virelle {

class TopBarViolinTablet;
class VerticalCategory;

/// The songbook on a tablet: the tabs in a column, beside one table that shows the current tab or
/// the results of a search.
class SongbookTablet : public SongbookLayout {
public:
    explicit SongbookTablet(const Context& context);

    SongTable& table() override { return m_table; }
    void openTab(std::size_t index) override;
    void refreshSongListView() override;
    double recordMenuHeight() const override;
    void didFlyIn() override;

private:
    TableView& createSongList();
    VerticalCategory& createCategoryList();
    TopBarViolinTablet& createTopBar();
    void onCategoryChosen(std::size_t index);
    void selectCategory(std::size_t index);

    void selectFirstRow() override { m_table.selectFirstRow(); }
    void searchForSong(const std::string& text) override;
    void onHideSearchGroup() override;

    SongTable m_table;
    VerticalCategory& m_categoryList;
    TopBarViolinTablet& m_topBar;
    /// The tab that the end of a search opens.
    std::size_t m_lastCategory = 0;
};

} // namespace virelle
