#pragma once

#include "ui/group/ItemBar.h"

namespace virelle {

/// A row of cards that grow as they near the middle of the screen.
class HorizontalGroup : public HorizontalItemBar {
public:
    /// An item whose content is scaled, while the card itself keeps its place.
    class Card : public Group {
    public:
        Group& content = add<Group>();
    };

    using HorizontalItemBar::HorizontalItemBar;

    /// Scales each Card by its distance from the middle, and brings the nearest to the front.
    void updateOrder();
};

} // namespace virelle
