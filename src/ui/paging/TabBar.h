#pragma once

#include "engine/time/Transitions.h"
#include "ui/paging/Slide.h"
#include "ui/paging/Tab.h"

namespace virelle {

class ScrollView;

/// A strip of tabs that scrolls sideways, with an indicator that slides under the selected one and
/// arrows on the sides where tabs lie out of sight. It starts on the first tab.
class TabBar : public Group {
public:
    struct Options {
        double left = 0;
        double top = 0;
        double width = 0;
        double height = 0;
        std::optional<Color> backgroundColor;
        std::vector<TabButton> buttons;
        Font font = Font::System;
        /// 16 dp by default.
        std::optional<double> fontSize;
        TabColors labelColor;
        /// Without one, each tab is as wide as its label needs.
        std::optional<double> buttonWidth;
        Color indicatorColor;
        bool hideIndicator = false;
        /// The arrows: both or neither.
        Visual leftIndicator;
        Visual rightIndicator;
    };

    struct Selection {
        std::size_t index = 0;
        bool refreshContent = false;
    };

    explicit TabBar(const Options& options);

    /// Another tab was chosen, one without an action of its own. It is not the selected one yet.
    Signal<const Selection&> selected;

    const std::vector<TabButton>& buttons() const { return m_buttons; }
    std::size_t selectedIndex() const { return m_selected; }
    /// Without a slide the indicator jumps. The selected tab only gets the indicator back.
    void setSelected(std::size_t index, const std::optional<Slide>& slide = {},
                     bool refreshContent = false);
    void syncIndicatorPosition(const std::optional<Slide>& slide = {});
    /// Scrolls the selected tab fully into view.
    void showHiddenTab();

    /// Call this at the start of a swipe, and the next while it goes on.
    void rememberIndicatorStartPoint() { m_swipeStart = m_selected; }
    /// By a share of the way to the next tab, or if negative to the previous one.
    void moveIndicatorSideways(double fraction);

    const DisplayObject& indicator() const { return m_indicator; }

private:
    void addTab(TabButton button, const Options& options);
    void addArrows(const Options& options);
    void handleIndicatorVisible();
    /// The tab's edges, measured from the left edge of the view.
    Bounds boundsInView(const Tab& tab) const;

    std::vector<TabButton> m_buttons;
    ScrollView& m_view;
    Rectangle& m_indicator;
    std::vector<Tab*> m_tabs;
    Handle<DisplayObject> m_leftArrow;
    Handle<DisplayObject> m_rightArrow;
    Transition m_sliding;
    std::size_t m_selected = 0;
    std::size_t m_swipeStart = 0;
};

} // namespace virelle
