#pragma once

#include "engine/views/TableView.h"
#include "ui/paging/Slide.h"
#include "ui/paging/SwipeHandler.h"

namespace virelle {

class TabBar;

/// One list for each tab of a tab bar, side by side, of which one is in view. A sideways swipe
/// drags the lists and the bar's indicator along and selects a neighbouring tab. A list is made
/// when it, or one beside it, is first selected.
///
///     auto& pages = view.add<AndroidTabAndListView>(bar, options);
///     pages.setSelected(0);
///     bar.selected.connect(pages, [&](auto& tab) { pages.setSelected(tab.index, Slide{}); });
class AndroidTabAndListView : public Container {
public:
    struct Options {
        /// For every page. Its `left` and `top` place the whole component.
        TableView::Options listViewData;
        /// Inserts the rows of a page that is new or has been emptied.
        std::function<void(TableView&, std::size_t page)> addRowItems;
    };

    /// The bar must stay for as long as the pages are used.
    AndroidTabAndListView(TabBar& tabBar, const Options& options);

    /// At the end of every selection that was made with a slide.
    Signal<std::size_t> onTabSelected;
    /// Every event of a touch on a page.
    Signal<TableView&, const TouchEvent&> pageTouched;

    std::size_t currentTabIndex() const { return m_current; }
    /// Without a slide the pages jump, and nothing is emitted.
    void setSelected(std::size_t index, const std::optional<Slide>& slide = {});
    /// Null for a page that has not been made.
    TableView* getListView(std::size_t index) const;
    /// Empties the page and has it filled again, scrolled to its top.
    void reloadItems(std::size_t index);
    /// The same, but the page stays where it was scrolled to.
    void refreshItems(std::size_t index);

private:
    void createListView(std::size_t index);
    SwipeHandler::Options swipeOptions();
    void handleListViewTouch(TableView& page, const TouchEvent& event);
    void moveListViewSideways(double dx);
    void onFling(double fling, double dx);
    void onFingerRelease(double dx);
    /// Settles on the page that lies a step to the left (-1) or right (1), or here (0).
    void turnBy(int step);
    double restingX(std::size_t index) const;

    Handle<TabBar> m_tabBar;
    Options m_options;
    Group& m_strip;
    std::vector<TableView*> m_pages;
    SwipeHandler m_swipe;
    Handle<TableView> m_touchedPage;
    Transition m_sliding;
    std::size_t m_current = 0;
};

} // namespace virelle
