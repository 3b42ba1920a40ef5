#pragma once

#include "ui/button/Button.h"

namespace virelle {

/// A button made of a stack of items. Folded, each item peeks a little out of the one before it;
/// a tap fans them out side by side along the direction, and the next tap folds them back.
///
///     auto& stack = view.add<CollapseComponent>({.direction = CollapseComponent::Direction::Right,
///                                                .gap = 10 * dp});
///     stack.addItem(Sprite::Options{.name = "card.png"});
class CollapseComponent : public Button {
public:
    enum class Direction { Up, Down, Left, Right };

    struct Options {
        Direction direction = Direction::Right;
        /// Between fanned-out items.
        double gap = 0;
        /// How far each further item peeks out of the stack. 10 design units when absent.
        std::optional<double> deltaCollapseX;
        std::optional<double> deltaCollapseY;
    };

    explicit CollapseComponent(const Options& options);

    /// Each new item lies under the earlier ones, folded whatever the mode.
    DisplayObject& addItem(const Visual& item);
    /// Fans the items out or folds them back. Ignored while they move.
    void performAction();
    bool isExpanded() const { return m_mode == 1; }

protected:
    bool perform(const TouchEvent& event) override;

private:
    struct Item {
        Handle<DisplayObject> object;
        Point collapsed;
        Point expanded;
    };

    Point m_step;
    double m_gap;
    Point m_delta;
    int m_mode = 0;
    bool m_isMoving = false;
    std::vector<Item> m_items;
};

} // namespace virelle
