/*
 * Lays tabs side by side in a scrolling view and keeps the selected index, the label colours and
 * the indicator in step. A tap goes through setSelected, which runs the tab's action or emits the
 * signal, moves the selection and slides the indicator; then the view scrolls to the selected tab.
 * A swipe moves the indicator directly, from the tab remembered at its start, without changing the
 * selection. Tabs and indicator share the content's coordinates, while arrows and scrolling need
 * positions relative to the view.
 */
#include "ui/paging/TabBar.h"

#include "core/Device.h"
#include "engine/Runtime.h"
#include "engine/views/ScrollView.h"
#include "ui/layout/Align.h"

#include <cmath>

namespace virelle {

namespace {

constexpr double arrowRoom = 15;
constexpr double indicatorHeight = 4;
constexpr Milliseconds revealTime = 200ms;

bool hasArrows(const TabBar::Options& options) {
    return options.leftIndicator && options.rightIndicator;
}

// The arrows take their room from both ends of the view: a width of 320 dp leaves 290 dp for the
// tabs.
ScrollView::Options viewOptions(const TabBar::Options& options) {
    const double inset = hasArrows(options) ? arrowRoom * dp : 0;
    return {.left = options.left + inset,
            .top = options.top,
            .width = options.width - 2 * inset,
            .height = options.height,
            .direction = ScrollDirection::Horizontal,
            .backgroundColor = options.backgroundColor,
            .isBounceEnabled = false};
}

} // namespace

TabBar::TabBar(const Options& options)
    : m_buttons(options.buttons), m_view(add<ScrollView>(viewOptions(options))),
      m_indicator(m_view.content().add<Rectangle>({.y = options.height,
                                                   .height = indicatorHeight * dp,
                                                   .anchorY = 1,
                                                   .color = options.indicatorColor})) {
    // The first tab is selected below without a further check, so there has to be one.
    if (m_buttons.empty())
        throw std::invalid_argument("TabBar needs a tab");
    for (const TabButton& button : m_buttons)
        addTab(button, options);
    m_indicator.isVisible = !options.hideIndicator;
    // The indicator was created before the tabs and would otherwise lie beneath them.
    m_indicator.toFront();
    // setSelected would not colour this label, because index 0 already counts as selected.
    m_tabs.front()->setIsSelected(true);
    syncIndicatorPosition();
    if (hasArrows(options))
        addArrows(options);
}

// Works on a copy: the defaults of the bar fill the gaps that Tab requires to be filled, while
// m_buttons keeps the description as given.
void TabBar::addTab(TabButton button, const Options& options) {
    button.font = button.font.value_or(options.font);
    button.fontSize = button.fontSize.value_or(options.fontSize.value_or(16 * dp));
    button.labelColor = button.labelColor.value_or(options.labelColor);

    auto& tab = m_view.content().add<Tab>(button, options.buttonWidth, options.height);
    // Tabs are centred on their position, so widths of 100 and 80 put the centres at 50 and 140.
    const double left = m_tabs.empty() ? 0 : m_tabs.back()->boundsInParent().right;
    tab.setPosition({left + tab.width() / 2, options.height / 2});
    // The index is captured before the tab joins m_tabs, so the current size is its own place.
    // Scrolling follows the selection because it looks at the selected tab.
    tab.tap.connect(*this, [this, index = m_tabs.size()](const TapEvent&) {
        setSelected(index, Slide{});
        showHiddenTab();
        return true;
    });
    m_tabs.push_back(&tab);
}

void TabBar::addArrows(const Options& options) {
    m_leftArrow = options.leftIndicator.addTo(*this);
    m_rightArrow = options.rightIndicator.addTo(*this);
    m_leftArrow->y = m_rightArrow->y = options.top + options.height / 2;
    alignInParent(*m_leftArrow, {.left = options.left});
    alignInParent(*m_rightArrow, {.right = options.left + options.width});
    m_view.scrolled.connect(*this, [this] { handleIndicatorVisible(); });
    // No scrolling has happened yet, so the first state of the arrows is set by hand.
    handleIndicatorVisible();
}

void TabBar::setSelected(std::size_t index, const std::optional<Slide>& slide,
                         bool refreshContent) {
    // An index out of range throws here, before anything has changed.
    const TabButton& button = m_buttons.at(index);
    if (index != m_selected) {
        // Action and signal run before m_selected changes, so a listener can still read the
        // previous index. A tab with preventIndicator never becomes m_selected, and its action
        // therefore runs on each tap.
        if (button.onTouch)
            button.onTouch();
        else
            selected.emit({index, refreshContent});

        if (!button.preventIndicator) {
            m_tabs[m_selected]->setIsSelected(false);
            m_selected = index;
            m_tabs[m_selected]->setIsSelected(true);
        }
    }
    syncIndicatorPosition(slide);
}

void TabBar::syncIndicatorPosition(const std::optional<Slide>& slide) {
    const Tab& tab = *m_tabs[m_selected];
    // A slide still running would go on writing the position and width set below.
    m_sliding.cancel();
    if (!slide) {
        m_indicator.x = tab.x;
        m_indicator.setWidth(tab.width());
        return;
    }
    m_sliding = transitions().to(m_indicator, {.x = tab.x,
                                               .width = tab.width(),
                                               .time = slide->time,
                                               .easing = slide->easing,
                                               .onComplete = slide->onComplete});
}

void TabBar::showHiddenTab() {
    const Bounds tab = boundsInView(*m_tabs[m_selected]);
    // The content position falls as the view scrolls right. With a view 300 wide, content at 0 and
    // the tab's right edge at 340, the target is -40. With content at -100 and a left edge at -30,
    // it is -70.
    if (tab.right > m_view.width())
        m_view.scrollTo(m_view.contentPosition() + m_view.width() - tab.right,
                        {.time = revealTime});
    else if (tab.left < 0)
        m_view.scrollTo(m_view.contentPosition() - tab.left, {.time = revealTime});
}

void TabBar::moveIndicatorSideways(double fraction) {
    const bool isForward = fraction > 0;
    // There is no neighbour beyond the first or last tab, so the indicator stays put.
    if (m_swipeStart == (isForward ? m_tabs.size() - 1 : 0))
        return;
    const Tab& from = *m_tabs[m_swipeStart];
    const Tab& to = *m_tabs[isForward ? m_swipeStart + 1 : m_swipeStart - 1];
    m_sliding.cancel();
    // Halfway between centres 50 and 140 the indicator is at 95, and its width is halfway between
    // those of the two tabs.
    m_indicator.x = std::lerp(from.x, to.x, std::abs(fraction));
    m_indicator.setWidth(std::lerp(from.width(), to.width(), std::abs(fraction)));
}

void TabBar::handleIndicatorVisible() {
    // A tab that sticks out by no more than 1 dp does not bring up an arrow.
    m_leftArrow->isVisible = boundsInView(*m_tabs.front()).left < -1 * dp;
    m_rightArrow->isVisible = boundsInView(*m_tabs.back()).right > m_view.width() + 1 * dp;
}

Bounds TabBar::boundsInView(const Tab& tab) const {
    return Transform{.tx = m_view.contentPosition()}.map(tab.boundsInParent());
}

} // namespace virelle
