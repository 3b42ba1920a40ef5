/*
 * Lets the player reshape the fan by dragging a handle on its corner. The constructor lights the
 * whole fan, puts the handle on the present corner and registers with the popup stack. A drag of
 * the handle clamps the finger's place, moves the handle there and reshapes the fan to match. A
 * release on the dimmed background, or the popup callback, leads to close(), which stores the
 * handle's place and undoes the lighting.
 */
#include "screens/instrument/SettingStringArea.h"

#include "core/Device.h"
#include "core/settings/ApplicationSettings.h"
#include "engine/Runtime.h"
#include "engine/display/Rectangle.h"
#include "engine/input/Touches.h"
#include "screens/instrument/StringFan.h"
#include "ui/popup/PopupStack.h"
#include "ui/sprite/Sprite.h"

#include <algorithm>

namespace virelle {

namespace {

/// In shares of the screen's width and height.
constexpr Bounds handleBox{.left = 0.3, .top = 0.05, .right = 0.9, .bottom = 0.7};

} // namespace

SettingStringArea::SettingStringArea(StringFan& fan, ApplicationSettings& settings,
                                     PopupStack& popups)
    : m_fan(fan), m_settings(settings), m_dimmer(add<Rectangle>({.x = device().centerX,
                                                                 .y = device().centerY,
                                                                 .width = device().nativeWidth,
                                                                 .height = device().nativeHeight,
                                                                 .color = Color::black(0.3)})),
      m_handle(add<Sprite>({.name = "move_handle.png", .height = 0.1 * device().nativeHeight})) {
    fan.lightAll(true);
    m_handle.setPosition(fan.corner());
    m_handle.touch.connect(*this, [this](const TouchEvent& event) {
        onHandleTouch(event);
        return true;
    });
    m_dimmer.touch.connect(*this, [this](const TouchEvent& event) {
        if (event.isRelease())
            close();
        return true;
    });
    popups.push(*this, [this] {
        close();
        return true;
    });
}

Point SettingStringArea::withinReach(Point point) {
    const double width = device().nativeWidth;
    const double height = device().nativeHeight;
    // On a screen of 1000 by 500, x stays within 300 to 900 and y within 25 to 350, so (950, 10)
    // becomes (900, 25).
    return {std::clamp(point.x, handleBox.left * width, handleBox.right * width),
            std::clamp(point.y, handleBox.top * height, handleBox.bottom * height)};
}

void SettingStringArea::onHandleTouch(const TouchEvent& event) {
    if (event.phase == TouchPhase::Began) {
        // Focus marks the finger that came down on the handle; a drag by one without it moves
        // nothing.
        touches().setFocus(event.id, m_handle);
    } else if (event.isRelease()) {
        touches().releaseFocus(m_handle);
    } else if (touches().focusOf(event.id) == &m_handle) {
        m_handle.setPosition(withinReach(contentToLocal(event.position())));
        // The fan follows the clamped handle, not the finger, so the two agree even when the
        // finger leaves the box.
        m_fan.reshape(m_handle.position());
    }
}

void SettingStringArea::close() {
    m_settings.zoomHaveFun = PlayAreaHandle{m_handle.x, m_handle.y};
    m_settings.saveSettings();
    m_fan.lightAll(false);
    removeSelf();
    closeMenu.emit();
}

} // namespace virelle
