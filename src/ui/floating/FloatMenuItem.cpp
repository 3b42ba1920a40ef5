#include "ui/floating/FloatMenuItem.h"

#include "core/Device.h"
#include "engine/Runtime.h"
#include "ui/frame/PopupBg.h"

namespace virelle {

namespace {

constexpr double overshoot = 1.2;
constexpr double labelMargin = 20;
constexpr double labelInset = 0.3;

} // namespace

FloatMenuItem::FloatMenuItem(const FloatMenuEntry& entry, double placeY, int xDirection)
    : m_placeY(placeY), m_xDirection(xDirection),
      m_button(add<ActionZoomButton>(
          {.normal = Sprite::Options{.name = "float_button.png", .scale = deviceScale},
           .label = Sprite::Options{.name = entry.sprite, .scale = deviceScale}})),
      m_label(add<Group>()),
      m_labelBackground(m_label.add<PopupBg>(
          {.image = "label_bg.png", .sideInset = labelInset, .capInset = labelInset})),
      m_text(m_label.add<Text>({.fontSize = 20 * deviceScale, .color = Color::grey(0.2)})) {
    m_button.soundFx = entry.soundFx;
    m_button.isVisible = m_label.isVisible = false;
    m_label.y = placeY;
}

void FloatMenuItem::show(const std::string& text, Action arrived) {
    setLabelText(text);
    m_button.isVisible = true;
    const auto growLabel = [this, arrived] {
        m_label.isVisible = true;
        m_label.setScale(0.01);
        transitions().to(m_label, {.scale = 1, .time = 100ms, .easing = Easing::OutQuad});
        arrived();
    };
    const auto settle = [this, growLabel] {
        move({.y = m_placeY, .time = 100ms, .easing = Easing::InQuad, .onComplete = growLabel});
    };
    move({.y = overshoot * m_placeY,
          .time = 200ms,
          .easing = Easing::OutQuad,
          .onComplete = settle});
}

void FloatMenuItem::hide(Action gone) {
    m_label.isVisible = false;
    const auto vanish = [this, gone] {
        m_button.isVisible = false;
        gone();
    };
    move({.y = 0, .time = 300ms, .easing = Easing::InQuad, .onComplete = vanish});
}

void FloatMenuItem::move(Tween tween) {
    m_move.cancel();
    m_move = transitions().to(m_button, std::move(tween));
}

void FloatMenuItem::setLabelText(const std::string& text) {
    const double margin = labelMargin * deviceScale;
    m_text.setText(text);
    m_labelBackground.setSize({m_text.width() + 2 * margin, m_text.height() + margin});
    m_label.x = -m_xDirection * (m_button.width() / 2 + margin + m_labelBackground.width() / 2);
}

} // namespace virelle
