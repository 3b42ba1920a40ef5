#pragma once

#include "engine/time/Transitions.h"
#include "ui/widget/Widget.h"

namespace virelle {

class Circle;

/// A rotary menu. Its items stand evenly round a circle, and the one at the top is in front: a tap
/// on it presses it as usual, a tap on another turns the circle the shorter way until that one is
/// in front. Dragging does not turn it.
///
///     auto& menu = view.add<CircleMenu>({.radius = 120 * dp, .itemWidth = 60 * dp});
///     for (const auto& entry : entries)
///         menu.addItem(makeButton(entry));
class CircleMenu : public Widget {
public:
    struct Options {
        /// Where the items' centres stand.
        double radius = 0;
        /// The touch disc reaches half of it beyond the radius.
        double itemWidth = 0;
        // Kept for hosts; the menu itself does not use them.
        std::optional<double> minRadius;
        double maxScale = 1;
        double minScale = 0.5;
    };

    explicit CircleMenu(const Options& options);

    /// At every press.
    Signal<> startRotate;
    /// At the end of a turn.
    Signal<> stopRotate;

    /// Each new item lies under the earlier ones. The menu takes it from its present parent.
    void addItem(DisplayObject& item);
    /// In degrees: at 0 the first item stands above the centre, the others clockwise after it.
    void setRotation(double angle);
    double angle() const { return m_angle; }
    /// Each item grows out of the centre. `onDone` runs when the last has arrived.
    void showItem(Action onDone = {});
    DisplayObject* findChildrenAt(Point point) const;
    /// The item in front.
    DisplayObject* getNearestItem() const;

    bool onPress(const TouchEvent& event) override;
    bool onDrag(const TouchEvent& event) override;
    bool onRelease(const TouchEvent& event) override;

private:
    struct Item {
        Handle<DisplayObject> object;
        double angleOffset = 0;
        double angle = 0;
    };

    double touchAngle(Point content) const;
    void turnToFront(const Item& item, double releaseAngle);
    const Item* itemOf(const DisplayObject* object) const;

    Options m_options;
    Group& m_itemGroup;
    Circle& m_touchDisc;
    std::vector<Item> m_items;
    double m_angle = 0;

    Handle<DisplayObject> m_touchedItem;
    double m_pressAngle = 0;
    double m_pressTouchAngle = 0;
    double m_followerAngle = 0;
    Transition m_turn;
};

} // namespace virelle
