/*
 * Moves objects by measuring how far their bounds lie from the wanted edges and adding that offset
 * to their position. The aligners differ in which bounds they measure and whether the offset is
 * converted to the parent's space. The transition versions run an aligner to learn the target,
 * then put the object at its starting point and glide.
 */
#include "ui/layout/Align.h"

#include "core/Device.h"
#include "engine/Runtime.h"
#include "engine/display/Group.h"

namespace virelle {

namespace {

using Aligner = void (*)(DisplayObject&, const Edges&);

/// How far the bounds must move for their edges to lie where they should.
Point offsetTo(const Edges& edges, const Bounds& bounds) {
    Point offset;
    // Left wins over right and top over bottom if both are given. A wanted left of 10 with bounds
    // starting at 25 gives -15.
    if (edges.left)
        offset.x = *edges.left - bounds.left;
    else if (edges.right)
        offset.x = *edges.right - bounds.right;
    if (edges.top)
        offset.y = *edges.top - bounds.top;
    else if (edges.bottom)
        offset.y = *edges.bottom - bounds.bottom;
    return offset;
}

Transition glide(DisplayObject& object, Point from, Point to, Tween tween) {
    object.setPosition(from);
    // The tween's own x and y are overwritten, while its other settings are kept.
    tween.x = to.x;
    tween.y = to.y;
    return transitions().to(object, std::move(tween));
}

Transition glideTo(Aligner aligner, DisplayObject& object, const Edges& edges, Tween tween) {
    const Point former = object.position();
    // The aligner really moves the object, which is why the former position is saved first and
    // glide sets it back.
    aligner(object, edges);
    return glide(object, former, object.position(), std::move(tween));
}

Transition glideFrom(Aligner aligner, DisplayObject& object, const Edges& edges, Tween tween) {
    const Point former = object.position();
    aligner(object, edges);
    return glide(object, object.position(), former, std::move(tween));
}

} // namespace

void align(DisplayObject& object, const Edges& edges) {
    Point offset = offsetTo(edges, object.contentBounds());
    // contentToLocal maps points, not distances, so the mapped origin is subtracted. In a parent
    // at x = 100 with scale 2, an offset of 10 becomes -45 + 50 = 5.
    if (const Group* parent = object.parent())
        offset = parent->contentToLocal(offset) - parent->contentToLocal({});
    object.setPosition(object.position() + offset);
}

void alignInParent(DisplayObject& object, const Edges& edges) {
    object.setPosition(object.position() + offsetTo(edges, object.boundsInParent()));
}

void alignWithOrigin(DisplayObject& object, const Edges& edges) {
    const Bounds screen = screenBounds();
    // Only right and bottom need turning into coordinates, as the screen starts at 0: on a screen
    // 320 wide, a right of 8 becomes 312.
    Edges onScreen = edges;
    if (edges.right)
        onScreen.right = screen.right - *edges.right;
    if (edges.bottom)
        onScreen.bottom = screen.bottom - *edges.bottom;
    align(object, onScreen);
}

void alignBounds(DisplayObject& object, const Edges& edges) {
    // The offset is added without conversion to the parent's space, which fits objects whose
    // ancestors are unscaled.
    object.setPosition(object.position() + offsetTo(edges, object.contentBounds()));
}

void alignGroup(DisplayObject& object, const Edges& edges) {
    const Point half{object.width() / 2, object.height() / 2};
    const Bounds around{object.x - half.x, object.y - half.y, object.x + half.x, object.y + half.y};
    object.setPosition(object.position() + offsetTo(edges, around));
}

Transition alignWithTransition(DisplayObject& object, const Edges& edges, Tween tween) {
    return glideTo(align, object, edges, std::move(tween));
}

Transition alignGroupWithTransition(DisplayObject& object, const Edges& edges, Tween tween) {
    return glideTo(alignGroup, object, edges, std::move(tween));
}

Transition moveFromAlignment(DisplayObject& object, const Edges& edges, Tween tween) {
    return glideFrom(align, object, edges, std::move(tween));
}

Transition moveFromAlignmentGroup(DisplayObject& object, const Edges& edges, Tween tween) {
    return glideFrom(alignGroup, object, edges, std::move(tween));
}

void alignRelatively(DisplayObject& left, DisplayObject& right, std::optional<double> gap) {
    const double leftWidth = left.boundsInParent().width();
    const double rightWidth = right.boundsInParent().width();
    // Widths of 40 and 60 with a gap of 20 make 120. The centres land at -40 and 30, so the items
    // span -60 to -20 and 0 to 60.
    const double total = leftWidth + rightWidth + gap.value_or(20 * device().deviceScale);
    left.x = (leftWidth - total) / 2;
    right.x = (total - rightWidth) / 2;
}

void putInPlaceholder(DisplayObject& object, Point placeholder) {
    if (object.parent())
        alignInParent(object, {.left = placeholder.x, .top = placeholder.y});
}

bool isWithinBounds(const DisplayObject& object, Point point) {
    // The alive test comes first, so a removed object is not asked for its bounds.
    return object.isAlive() && object.contentBounds().contains(point);
}

Point getAbsScale(const DisplayObject& object) {
    Point scale{1, 1};
    // Starts at the parent, so the object's own scale is left out.
    for (const Group* ancestor = object.parent(); ancestor; ancestor = ancestor->parent()) {
        scale.x *= ancestor->xScale;
        scale.y *= ancestor->yScale;
    }
    return scale;
}

Bounds screenBounds() {
    const Size size = runtime().contentSize();
    return {0, 0, size.width, size.height};
}

} // namespace virelle
