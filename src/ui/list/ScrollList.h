#pragma once

#include "engine/display/Rectangle.h"
#include "engine/time/Transitions.h"
#include "ui/group/ItemBar.h"

namespace virelle {

/// What the two scroll lists share: a vertical stack of rows over an invisible input plane, a
/// scroll position with soft and hard limits, and snaps back to the ends. The lists differ in how a
/// drag and a release move the rows.
///
/// The scroll is 0 with the first row at the top and negative when the rows have moved up.
class ScrollList : public Widget {
public:
    struct Options {
        /// The height of the visible area.
        double viewableHeight = 0;
        /// The vertical travel after which a pressed row loses its press. 10 design units when
        /// absent.
        std::optional<double> dragTolerance;
        /// Presses never reach the rows.
        bool noItemHandler = false;
        /// Between rows.
        double gap = 0;
        /// A row that stays below all the others.
        Visual ender;
        /// Dragging and gliding stop at the ends, without overscroll.
        bool noDeltaScroll = false;
    };

    /// Every change of the scroll position made by `setScroll`, with the new position.
    Signal<double> onScroll;

    /// Below the last row, with that much more room before it.
    DisplayObject& addItem(const Visual& row, double gap = 0);
    /// Removes the row; the rows below it close the gap.
    void removeItem(const DisplayObject& row);
    /// Shows the rows through a picture of the resource folder, centred at that height.
    void setMask(const std::string& maskImage, double height, double offset = 0);

    /// Past an end a soft limit lets the rows follow at half the distance; a hard one stops them.
    void setScroll(double target, bool hardLimit = false);
    /// Within the ends.
    void setScrollWithTime(double target, Milliseconds time, Easing easing = Easing::OutQuad);
    void scroll(double delta) { setScroll(getScroll() + delta); }
    double getScroll() const { return m_itemGroup.y - m_headerY; }
    double getMaxScroll() const;

    /// 1 while the rows move down, -1 while they move up, 0 for no movement; nothing after a snap.
    std::optional<int> scrollDirection() const { return m_scrollDirection; }
    const VerticalItemBar& rows() const { return m_itemGroup; }
    /// The rows and the input plane, which a mask clips.
    Widget& itemGroupWithMask() const { return m_itemGroupWithMask; }

protected:
    explicit ScrollList(const Options& options);

    /// Puts the rows below a header of that height, which also adds to the largest scroll.
    void setHeaderHeight(double height);

    /// Each scroll position as it is set.
    virtual void scrolled(double) {}

    /// The first row, in stacking order, under the finger.
    DisplayObject* rowAt(Point point) const;
    /// The row under the finger, unless presses never reach rows, takes the press. The list keeps
    /// the touch and hands the row its drag and its release.
    void pressRow(const TouchEvent& event);
    /// Past the tolerance the row lets go; says whether it did, so the list takes the touch back.
    bool dragRow(const TouchEvent& event, double distance, const DisplayObject& keeper);
    void releaseRow(const TouchEvent& event);
    /// Snaps to the nearer end when the rows lie beyond it; says whether it did.
    bool snapBack(Milliseconds time);
    void cancelSnaps();
    /// Every row but the ender goes.
    void clearRows();
    /// The first row, unless it is the ender.
    void removeOldestRow();
    /// Sizes the input plane to the rows as they stand.
    void measureRows();

    bool noDeltaScroll() const { return m_noDeltaScroll; }
    Group& inputPlane() const { return m_inputPlane; }
    Rectangle& tracker() const { return m_tracker; }

    Handle<DisplayObject> touchedItem;
    double startDragY = 0;
    double startScroll = 0;
    std::optional<int> m_scrollDirection;

private:
    /// Makes the pressed row let go without acting, and whoever else holds the touch.
    void dropRowPress(const TouchEvent& event, const DisplayObject& keeper);
    static bool callRow(DisplayObject* row, bool (Widget::*hook)(const TouchEvent&),
                        const TouchEvent& event);
    void fitInputPlane();
    void placeAt(double scroll);

    double m_gap;
    double m_viewableHeight;
    double m_dragTolerance;
    bool m_noItemHandler;
    bool m_noDeltaScroll;
    double m_headerY;
    double m_headerHeight;

    Widget& m_itemGroupWithMask;
    VerticalItemBar& m_itemGroup;
    Group& m_inputPlane;
    Rectangle& m_planeRect;
    Rectangle& m_tracker;
    Handle<DisplayObject> m_ender;
    double m_planeWidth = 1;
    double m_planeHeight = 1;
    Transition m_transItem;
    Transition m_transInput;
};

} // namespace virelle
