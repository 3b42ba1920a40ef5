/*
 * Gives a group a fixed rectangle, to which its drawing is clipped and outside which a touch does
 * not reach its children.
 */
#include "engine/display/Container.h"

#include "engine/graphics/DisplayList.h"

namespace virelle {

Container::Container(const Options& options) : m_size{options.width, options.height} {
    setPosition({options.x, options.y});
    // Otherwise the group would be placed by its origin and setAnchor() would have no effect.
    anchorChildren = true;
}

void Container::recordContent(DisplayList& list, const DrawState& state) const {
    // The clip holds up to its End, so the children's steps must stand between the two.
    list.steps.push_back({state, draw::BeginClip{localBounds()}});
    Group::recordContent(list, state);
    list.steps.push_back({state, draw::End{}});
}

bool Container::hitContent(Point local, std::vector<Handle<DisplayObject>>& hits) {
    return localBounds().contains(local) && Group::hitContent(local, hits);
}

} // namespace virelle
