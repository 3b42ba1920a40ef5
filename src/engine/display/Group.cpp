/*
 * Owns its children in one list whose order is the stacking order: drawing runs through it
 * forwards, hit testing backwards. Children enter only through attach() and leave only through
 * detach(), which keep m_parent in step with the list.
 */
#include "engine/display/Group.h"

#include <algorithm>

namespace virelle {

Group::Group() = default;

Group::~Group() {
    // Topmost first: a later child may refer to an earlier one.
    while (!m_children.empty())
        detach(*m_children.back());
}

void Group::insert(DisplayObject& child) {
    insert(numChildren(), child);
}

void Group::insert(std::size_t index, DisplayObject& child) {
    // A removed object is retired for good and cannot come back on screen.
    if (!child.isAlive())
        return;
    if (!child.m_parent)
        throw std::logic_error("an object without a parent is adopted, not inserted");
    // Moving an object into its own branch would cut that branch from the tree and make it own
    // itself.
    for (const DisplayObject* ancestor = this; ancestor; ancestor = ancestor->m_parent) {
        if (ancestor == &child)
            throw std::logic_error("a group cannot hold itself");
    }
    // The child is detached first, so within one group the index counts the list without it:
    // moving A to 1 in [A, B, C] gives [B, A, C].
    attach(child.m_parent->detach(child), index);
}

void Group::removeAllChildren() {
    // Each removeSelf() takes an entry out of m_children, so the pointers are collected
    // beforehand.
    std::vector<DisplayObject*> leaving;
    for (const auto& child : m_children)
        leaving.push_back(child.get());
    std::for_each(leaving.rbegin(), leaving.rend(), std::mem_fn(&DisplayObject::removeSelf));
}

void Group::attach(std::unique_ptr<DisplayObject> child, std::size_t index) {
    DisplayObject& attached = *child;
    attached.m_parent = this;
    // The index may lie past the end: toFront() passes a count that still includes the child.
    const auto place = static_cast<std::ptrdiff_t>(std::min(index, numChildren()));
    m_children.insert(m_children.begin() + place, std::move(child));
    // A removed group still takes the child, so adopt() can return a reference, but retires it at
    // once.
    if (!isAlive())
        attached.retireTree();
}

std::unique_ptr<DisplayObject> Group::detach(DisplayObject& child) {
    // The child must be in this list, as it is whenever its m_parent is this group.
    const auto found = std::ranges::find(m_children, &child, &std::unique_ptr<DisplayObject>::get);
    auto detached = std::move(*found);
    m_children.erase(found);
    detached->m_parent = nullptr;
    return detached;
}

void Group::retireTree() {
    // The group goes first, so its willBeRemoved() runs before its children are retired.
    DisplayObject::retireTree();
    // A child's farewell may remove its siblings, so the list is not walked in place.
    std::vector<DisplayObject*> children;
    for (const auto& child : m_children)
        children.push_back(child.get());
    for (DisplayObject* child : children)
        child->retireTree();
}

bool Group::hasExtent() const {
    return std::ranges::any_of(m_children, &DisplayObject::hasExtent);
}

Bounds Group::localBounds() const {
    std::optional<Bounds> all;
    for (const auto& child : m_children) {
        // A group with nothing in it would otherwise stretch the union to the point where it lies.
        if (!child->hasExtent())
            continue;
        const Bounds bounds = child->boundsInParent();
        all = all ? all->united(bounds) : bounds;
    }
    return all.value_or(Bounds{});
}

Point Group::anchorPoint() const {
    // Placed by its origin, a group keeps its children still when another one widens its bounds.
    return anchorChildren ? DisplayObject::anchorPoint() : Point{};
}

void Group::recordContent(DisplayList& list, const DrawState& state) const {
    for (const auto& child : m_children)
        child->record(list, state);
}

bool Group::hitContent(Point local, std::vector<Handle<DisplayObject>>& hits) {
    bool isHit = false;
    // The |= visits the remaining children after a hit too; a short-circuiting || would drop the
    // objects further down from the list.
    for (auto child = m_children.rbegin(); child != m_children.rend(); ++child)
        isHit |= (*child)->collectHits(local, hits);
    return isHit;
}

} // namespace virelle
