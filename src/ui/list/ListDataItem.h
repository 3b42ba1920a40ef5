#pragma once

#include "engine/display/DisplayObject.h"

#include <functional>
#include <memory>

namespace virelle {

/// One entry of a `NewList`: the row that shows it is made the first time it comes near the
/// screen, and kept from then on.
struct ListDataItem {
    using RowMaker = std::function<std::unique_ptr<DisplayObject>()>;

    /// Makes the row. Called at most once.
    RowMaker onRender;
    /// Below the row, before the next one.
    double gap = 0;
    /// The row, once it is made. The list owns it.
    Handle<DisplayObject> displayObject;
};

} // namespace virelle
