#include "screens/notes/panels/Dimmer.h"

#include "ui/layout/Align.h"
#include "ui/widget/Widget.h"

namespace virelle {

Dimmer::Dimmer(TouchPhase reportedPhase)
    : Rectangle({.width = screenBounds().width(),
                 .height = screenBounds().height(),
                 .color = Color::black(0.3)}) {
    touch.connect(*this, [this, reportedPhase](const TouchEvent& event) {
        if (event.phase == reportedPhase)
            touched.emit();
        return true;
    });
    blockTouchesAndTaps(*this);
}

} // namespace virelle
