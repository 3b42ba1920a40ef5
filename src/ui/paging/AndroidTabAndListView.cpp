/*
 * Lays the pages of the tabs along one strip and moves that strip so that the current page fills
 * the frame. A page's touches go through the swipe handler, whose callbacks drag the strip or end
 * in turnBy, which selects a page here and a tab in the bar. A selection makes the page and its
 * neighbours, then jumps or slides to its resting place. Page i rests at minus i widths; creation,
 * dragging and selection share that measure and must change together.
 */
#include "ui/paging/AndroidTabAndListView.h"

#include "engine/Runtime.h"
#include "ui/paging/TabBar.h"

#include <algorithm>
#include <cmath>

namespace virelle {

namespace {

Container::Options frameOf(const TableView::Options& page) {
    return {.x = page.left + page.width / 2,
            .y = page.top + page.height / 2,
            .width = page.width,
            .height = page.height};
}

/// A finger that goes to the right uncovers the previous page.
int stepFor(double dx) {
    return dx > 0 ? -1 : 1;
}

} // namespace

AndroidTabAndListView::AndroidTabAndListView(TabBar& tabBar, const Options& options)
    : Container(frameOf(options.listViewData)), m_tabBar(tabBar), m_options(options),
      m_strip(add<Group>()), m_pages(tabBar.buttons().size()), m_swipe(swipeOptions()) {
    m_strip.y = -height() / 2;
}

void AndroidTabAndListView::setSelected(std::size_t index, const std::optional<Slide>& slide) {
    m_current = index;
    if (index > 0)
        createListView(index - 1);
    createListView(index);
    // Past the last page this does nothing, as createListView checks the range.
    createListView(index + 1);

    m_sliding.cancel();
    if (!slide) {
        m_strip.x = restingX(index);
        return;
    }
    m_sliding = transitions().to(
        m_strip, {.x = restingX(index), .time = slide->time, .easing = slide->easing});
    // Apart from the motion, which a finger or the next selection may cut short.
    const auto report = [this, index, onComplete = slide->onComplete] {
        // The captured index, since m_current may name another page once the slide's time has
        // passed.
        onTabSelected.emit(index);
        runIfSet(onComplete);
    };
    transitions().animate(*this, {.time = slide->time, .onComplete = report});
}

TableView* AndroidTabAndListView::getListView(std::size_t index) const {
    return index < m_pages.size() ? m_pages[index] : nullptr;
}

void AndroidTabAndListView::reloadItems(std::size_t index) {
    if (TableView* page = getListView(index)) {
        page->deleteAllRows();
        m_options.addRowItems(*page, index);
    }
}

void AndroidTabAndListView::refreshItems(std::size_t index) {
    if (TableView* page = getListView(index)) {
        const double position = page->contentPosition();
        reloadItems(index);
        page->scrollTo(position);
    }
}

void AndroidTabAndListView::createListView(std::size_t index) {
    // A tab whose button has its own onTouch gets no page, so its slot stays null.
    if (index >= m_pages.size() || m_pages[index] || m_tabBar->buttons()[index].onTouch)
        return;
    TableView::Options options = m_options.listViewData;
    // With a width of 600, page 2 starts at 1200 - 300 = 900 in the strip; once the strip rests at
    // -1200, that edge lies at -300, the left side of the frame.
    options.left = -restingX(index) - width() / 2;
    options.top = 0;
    auto& page = m_strip.add<TableView>(options);
    page.touched.connect(
        *this, [this, &page](const TouchEvent& event) { handleListViewTouch(page, event); });
    // Stored before the rows are added, so addRowItems can already find the page through
    // getListView.
    m_pages[index] = &page;
    m_options.addRowItems(page, index);
}

SwipeHandler::Options AndroidTabAndListView::swipeOptions() {
    return {
        .onBeganTouch = [this] { m_tabBar->rememberIndicatorStartPoint(); },
        .onHorizontalMoved = [this](double dx) { moveListViewSideways(dx); },
        .onHorizontalSwipeEnded = [this](double fling, double from,
                                         double to) { onFling(fling, to - from); },
        .onHorizontalSwipeCancelled = [this](double dx) { onFingerRelease(dx); },
        .setVerticalSwipeEnabled = [this](bool isOn) { m_touchedPage->setIsLocked(!isOn); },
    };
}

void AndroidTabAndListView::handleListViewTouch(TableView& page, const TouchEvent& event) {
    const bool wasSideways = m_swipe.isHorizontal();
    // Set before the swipe handler runs, because its callbacks use this handle.
    m_touchedPage = page;
    m_swipe.touch(event);
    // The state from before the event decides: a sideways swipe ends through the handler's own
    // callbacks, and must not turn the page twice.
    if (event.isRelease() && !wasSideways)
        onFingerRelease(event.x - event.xStart);
    pageTouched.emit(page, event);
}

void AndroidTabAndListView::moveListViewSideways(double dx) {
    // A button moves along under the finger, and would never notice by itself.
    m_touchedPage->cancelPress();
    m_sliding.cancel();
    m_strip.x = std::clamp(restingX(m_current) + dx, restingX(m_pages.size() - 1), 0.0);
    // The shift in pages: with a width of 600, a strip dragged 150 to the left gives 0.25.
    m_tabBar->moveIndicatorSideways((restingX(m_current) - m_strip.x) / width());
}

void AndroidTabAndListView::onFling(double fling, double dx) {
    // A fling against the overall movement means the finger came back, so the current page stays.
    const bool hasTurnedBack = (fling > 0) != (dx > 0) || dx == 0;
    turnBy(hasTurnedBack ? 0 : stepFor(dx));
}

void AndroidTabAndListView::onFingerRelease(double dx) {
    turnBy(std::abs(dx) > width() / 2 ? stepFor(dx) : 0);
}

void AndroidTabAndListView::turnBy(int step) {
    const int last = static_cast<int>(m_pages.size()) - 1;
    const std::size_t target = std::clamp(static_cast<int>(m_current) + step, 0, last);
    // A tab with preventIndicator leaves the pages where they are, though the bar is still told of
    // it. A step of 0 also selects with a slide, which brings a displaced strip home.
    setSelected(m_tabBar->buttons()[target].preventIndicator ? m_current : target, Slide{});
    m_tabBar->setSelected(target, Slide{});
    if (m_tabBar)
        m_tabBar->showHiddenTab();
}

double AndroidTabAndListView::restingX(std::size_t index) const {
    return -width() * static_cast<double>(index);
}

} // namespace virelle
