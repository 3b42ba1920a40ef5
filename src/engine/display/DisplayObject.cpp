/*
 * Places, draws, hit-tests and removes one node of the display tree. Transforms are worked out
 * from the public fields at each call, so a changed field needs no notice. Drawing hands a
 * combined state down the tree, while hit testing maps the point back into each object's own
 * space. Removal retires the whole branch first and detaches it afterwards.
 */
#include "engine/display/DisplayObject.h"

#include "engine/Runtime.h"
#include "engine/display/Group.h"
#include "engine/graphics/DisplayList.h"

#include <cmath>

namespace virelle {

namespace {

// An empty extent cannot be scaled to a target, so the scale becomes 1 instead of a division by
// zero.
double ratio(double target, double extent) {
    return extent > 0 ? target / extent : 1;
}

} // namespace

DisplayObject::DisplayObject() = default;
DisplayObject::~DisplayObject() = default;

void DisplayObject::setPosition(Point point) {
    x = point.x;
    y = point.y;
}

void DisplayObject::setScale(double scale) {
    xScale = scale;
    yScale = scale;
}

void DisplayObject::setAnchor(double horizontal, double vertical) {
    anchorX = horizontal;
    anchorY = vertical;
}

void DisplayObject::scale(double xFactor, double yFactor) {
    xScale *= xFactor;
    yScale *= yFactor;
}

void DisplayObject::scaleToWidth(double targetWidth) {
    setScale(ratio(targetWidth, width()));
}

void DisplayObject::scaleToHeight(double targetHeight) {
    setScale(ratio(targetHeight, height()));
}

void DisplayObject::scaleToSize(Size target) {
    const Size own = localBounds().size();
    xScale = ratio(target.width, own.width);
    yScale = ratio(target.height, own.height);
}

Bounds DisplayObject::boundsInParent() const {
    return transformToParent().map(localBounds());
}

Bounds DisplayObject::contentBounds() const {
    return transformToContent().map(localBounds());
}

Point DisplayObject::localToContent(Point local) const {
    return transformToContent().map(local);
}

Point DisplayObject::contentToLocal(Point content) const {
    return transformToContent().inverted().map(content);
}

Transform DisplayObject::transformToParent() const {
    Transform transform{.a = xScale, .d = yScale};
    if (rotation != 0) {
        const double cosine = std::cos(toRadians(rotation));
        const double sine = std::sin(toRadians(rotation));
        // The right-hand transform applies first, so the object is scaled along its own axes and
        // then turned.
        transform = Transform{.a = cosine, .b = sine, .c = -sine, .d = cosine} * transform;
    }
    // The anchor is mapped before there is any shift, and the shift then brings it to (x, y). For
    // a centred object 40 wide, at scale 2 with anchorX 0 and x 100, the anchor maps to -40 and tx
    // becomes 140, which puts the left edge at 100.
    const Point anchor = transform.map(anchorPoint());
    transform.tx = x - anchor.x;
    transform.ty = y - anchor.y;
    return transform;
}

Transform DisplayObject::transformToContent() const {
    return m_parent ? m_parent->transformToContent() * transformToParent() : transformToParent();
}

Point DisplayObject::anchorPoint() const {
    const Bounds bounds = localBounds();
    return {bounds.left + anchorX * bounds.width(), bounds.top + anchorY * bounds.height()};
}

void DisplayObject::toFront() {
    if (m_parent)
        m_parent->insert(*this);
}

void DisplayObject::toBack() {
    if (m_parent)
        m_parent->insert(0, *this);
}

void DisplayObject::removeSelf() {
    // Also ends a removeSelf() called from willBeRemoved(), as the flag is already up by then.
    if (m_isLeaving)
        return;
    retireTree();
    // Detaching hands over ownership, and the late release lets a listener remove the very object
    // whose event it is handling.
    if (m_parent)
        runtime().releaseLater(m_parent->detach(*this));
}

void DisplayObject::retireTree() {
    // The flag goes up before the call, so the farewell runs once even if the branch is retired
    // again. Lifelines are cut only after it, so listeners can still be reached from there.
    if (!std::exchange(m_isLeaving, true))
        willBeRemoved();
    retire();
}

void DisplayObject::record(DisplayList& list, const DrawState& parentState) const {
    if (!isVisible || alpha <= 0 || xScale == 0 || yScale == 0)
        return;
    // Alpha multiplies down the tree: 0.5 within 0.5 gives 0.25, and values above 1 count as 1.
    // Normal means that the parent's blend mode carries on.
    const DrawState state{
        .transform = parentState.transform * transformToParent(),
        .alpha = parentState.alpha * std::min(alpha, 1.0),
        .blendMode = blendMode == BlendMode::Normal ? parentState.blendMode : blendMode,
    };
    // The mask encloses the wipe, and each Begin needs its own End, or later objects would be
    // drawn inside it.
    if (mask)
        list.steps.push_back({state, draw::BeginMask{*mask}});
    if (wipe)
        list.steps.push_back({state, draw::BeginWipe{localBounds(), *wipe}});
    recordContent(list, state);
    if (wipe)
        list.steps.push_back({state, draw::End{}});
    if (mask)
        list.steps.push_back({state, draw::End{}});
}

bool DisplayObject::collectHits(Point inParent, std::vector<Handle<DisplayObject>>& hits) {
    if (!isHitTestable && (!isVisible || alpha <= 0))
        return false;
    const Transform transform = transformToParent();
    // A scale of 0 leaves no way back to local space, and nothing to touch.
    if (!transform.isInvertible())
        return false;
    const Point local = transform.inverted().map(inParent);
    if ((mask && !mask->bounds().contains(local)) || !hitContent(local, hits))
        return false;
    // A group's children were appended within hitContent(), so the group comes after them.
    hits.emplace_back(*this);
    return true;
}

bool DisplayObject::hitContent(Point local, std::vector<Handle<DisplayObject>>&) {
    return localBounds().contains(local);
}

} // namespace virelle
