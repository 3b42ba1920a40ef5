#pragma once

#include "engine/base/Handle.h"
#include "engine/display/DisplayObject.h"

namespace virelle {

/// An invisible sheet over the whole stage that swallows every touch and tap while it is on. What
/// comes to the front after it stays usable.
class TouchBlocker {
public:
    void setDisableTouch(bool isDisabled);

private:
    Handle<DisplayObject> m_sheet;
};

} // namespace virelle
