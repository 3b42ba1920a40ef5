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
    m_numTouch = 0;
}

bool TouchReceiver::onTouch(const TouchEvent& event) {
    if (event.phase == TouchPhase::Began)
        ++m_numTouch;
    else if (m_numTouch == 0)
        return false;
    else if (event.isRelease())
        --m_numTouch;
    fingerPress.emit(event, m_numTouch);
    return true;
}

} // namespace virelle
