/*
 * Covers the screen with a dark sheet and moves chosen objects above it, remembering parent and
 * position for each. close() undoes the moves and removes the spotlight.
 */
#include "screens/controls/Spotlight.h"

#include "core/Device.h"
#include "engine/display/Rectangle.h"
#include "ui/sprite/Sprite.h"
#include "ui/widget/Widget.h"

namespace virelle {

Spotlight::Spotlight() {
    addInputBlocker(add<Rectangle>({.x = device().centerX,
                                    .y = device().centerY,
                                    .width = device().nativeWidth,
                                    .height = device().nativeHeight,
                                    .color = Color::black(0.5)}));
    tap.connect(*this, [this](const TapEvent&) {
        tapped.emit();
        return true;
    });
}

void Spotlight::lift(DisplayObject& object) {
    // The object must have a parent. Its index is read before the move, since insert() below takes
    // it out of there.
    Group& home = *object.parent();
    std::size_t index = 0;
    while (&home.child(index) != &object)
        ++index;
    m_lifted.push_back({object, home, index});

    // A stand-in for its parent, so that the object itself keeps its place and scale.
    const Transform placement = home.transformToContent();
    auto& standIn = add<Group>();
    standIn.setPosition({placement.tx, placement.ty});
    standIn.scale(placement.a, placement.d);
    standIn.insert(object);
}

void Spotlight::pointAt(Point fingertip) {
    add<Sprite>({.name = "hand.png", .height = 60 * dp, .anchorX = 0.4, .anchorY = 0.05})
        .setPosition(fingertip);
}

void Spotlight::close() {
    // Goes backwards because each index was taken after the earlier lifts. Lifting children 2 and
    // 3 of one parent stores 2 both times; restoring the later one first brings back their order.
    for (; !m_lifted.empty(); m_lifted.pop_back()) {
        const Lifted& lifted = m_lifted.back();
        // An object or parent that has gone in the meantime is skipped.
        if (lifted.object && lifted.parent)
            lifted.parent->insert(lifted.index, *lifted.object);
    }
    removeSelf();
}

} // namespace virelle
