#include "screens/instrument/TouchReceiver.h"

#include "engine/Runtime.h"
#include "engine/display/Rectangle.h"
#include "engine/input/Touches.h"
#include "ui/layout/Align.h"

namespace virelle {

TouchReceiver::TouchReceiver(const Options& options) {
    const Bounds area = options.area.value_or(screenBounds());
    add<Rectangle>({.x = area.center().x,
                    .y = area.center().y,
                    .width = area.width(),
                    .height = area.height(),
                    .color = options.debug ? Color{0, 1, 0, 0.5} : Color::transparent()});
    touches().setMultitouch(true);
}

void TouchReceiver::initTouch() {
    m_listening.disconnect();
    m_listening = touch.connect(*this, [this](const TouchEvent& event) { return onTouch(event); });
}

void TouchReceiver::clear() {
    for (const auto& [finger, pointer] : std::exchange(pointers, {})) {
        if (pointer)
            pointer->removeSelf();
    }
    m_fingers.clear();
    touches().releaseFocus(*this);
}

bool TouchReceiver::onTouch(const TouchEvent& event) {
    if (event.phase == TouchPhase::Began) {
        // So that its end comes here, even when something has come over the area since.
        if (!event.skipFocus)
            touches().setFocus(event.id, *this);
        m_fingers.insert(event.id);
    } else if (!m_fingers.contains(event.id)) {
        // It came down on a control, or while a change of scene held the screen.
        return false;
    } else if (event.isRelease()) {
        m_fingers.erase(event.id);
    }
    fingerPress.emit(event, getNumberTouch());
    return true;
}

} // namespace virelle
