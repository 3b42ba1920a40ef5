#pragma once

#include "engine/display/Group.h"

namespace virelle::bench {

/// The first group of that class anywhere inside the group, or null.
template <typename T>
T* findIn(Group& group) {
    for (std::size_t index = 0; index < group.numChildren(); ++index) {
        auto* inner = dynamic_cast<Group*>(&group.child(index));
        if (auto* found = dynamic_cast<T*>(inner); found || (inner && (found = findIn<T>(*inner))))
            return found;
    }
    return nullptr;
}

} // namespace virelle::bench
