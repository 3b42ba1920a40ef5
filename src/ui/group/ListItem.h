#pragma once

#include "ui/widget/Widget.h"

namespace virelle {

/// A list row that passes a touch on to its visible child widgets, and never takes it itself.
class ListItem : public Widget {
public:
    bool onPress(const TouchEvent& event) override;
    /// Goes to all of them, so that a pressed one sees the finger leave.
    bool onDrag(const TouchEvent& event) override;
    /// Goes to the bottom-most one under the finger that heeds holds.
    std::optional<bool> onHold(const TouchEvent& event) override;
    bool onRelease(const TouchEvent& event) override;

private:
    using Hook = bool (Widget::*)(const TouchEvent&);

    void forward(Hook hook, const TouchEvent& event, std::optional<Point> under) const;
    std::vector<Handle<Widget>> visibleWidgets(std::optional<Point> under) const;
};

} // namespace virelle
