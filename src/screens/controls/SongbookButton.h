#pragma once

#include "engine/display/Group.h"

namespace virelle {

class ActionZoomButton;
class Text;
class Ui;
enum class Hand;

/// The captioned button in a corner of a play scene that opens the songbook.
class SongbookButton : public Group {
public:
    enum class Edge { Top, Bottom };

    explicit SongbookButton(Ui& ui);

    ActionZoomButton& button() const { return m_button; }
    /// Into the corner on that hand's side.
    void place(Hand side, Edge edge = Edge::Bottom);

private:
    ActionZoomButton& m_button;
    Text& m_label;
};

} // namespace virelle
