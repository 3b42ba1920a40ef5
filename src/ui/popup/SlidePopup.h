#pragma once

#include "ui/widget/Widget.h"

namespace virelle {

/// A sheet that slides in from an edge of the dimmed screen. It is not on the stack of open popups.
class SlidePopup : public Widget {
public:
    Group& content() const { return m_content; }
    /// Once the content is built: centres it along its edge.
    void setContent();
    void show(Action done = {});
    void hide(Action done = {});

protected:
    enum class Edge { Top, Bottom };

    explicit SlidePopup(Edge edge);

private:
    double offScreenY() const;
    void slide(double y, Easing easing, Tween fade);

    Edge m_edge;
    Group& m_content;
};

/// From the bottom.
class NewPopup : public SlidePopup {
public:
    NewPopup() : SlidePopup(Edge::Bottom) {}
};

/// From the top.
class PopupDown : public SlidePopup {
public:
    PopupDown() : SlidePopup(Edge::Top) {}
};

} // namespace virelle
