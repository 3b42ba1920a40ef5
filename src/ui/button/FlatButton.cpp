/*
 * Layers a background, a ripple and the content in a clip, and shows each state by changing the
 * background's colour and alpha. A press is plain or rippling; the touch's end asks for the normal
 * state, which is put off while a ripple runs and then reached by a fade. The action itself waits
 * for neither.
 */
#include "ui/button/FlatButton.h"

#include "core/Device.h"
#include "engine/Runtime.h"
#include "engine/display/Circle.h"
#include "engine/display/Container.h"

#include <algorithm>
#include <cmath>

namespace virelle {

namespace {

constexpr double narrowestTextButton = 64;
constexpr double pressedBackgroundAlpha = 0.12;
constexpr Color disabledTextColor = Color::black(0.26);
constexpr Milliseconds rippleTime = 300ms;
constexpr Milliseconds afterglowTime = 200ms;

} // namespace

FlatButton::FlatButton(const Options& options)
    : m_options(options), m_clip(add<Container>(Container::Options{})),
      m_background(m_clip.add<Rectangle>(Rectangle::Options{})),
      m_ripple(m_clip.add<Circle>({.color = options.focusedColor})) {
    // `addLabel` both adds the content and measures it, so it runs before anything is sized. It
    // also comes after the background and ripple were added, which puts the content on top.
    const Size size{addLabel(), options.height.value_or(36 * dp)};
    m_clip.setSize(size);
    m_background.setSize(size);
    // Keeps the background open to touches although its default alpha is 0.
    m_background.isHitTestable = true;
    m_ripple.alpha = 0;
    if (options.isTapDisabled)
        m_background.tap.connect(*this, [](const TapEvent&) { return true; });
    setPosition({options.x, options.y});
    setNormalState();
}

// A text wins over an object, and an object over a bare width. With default padding, a text 20 dp
// wide needs 52 dp and gets the minimum of 64, while one 50 dp wide gets 82.
double FlatButton::addLabel() {
    if (m_options.text) {
        m_text = m_clip.add<Text>({.text = *m_options.text,
                                   .font = m_options.font,
                                   .fontSize = m_options.fontSize.value_or(14 * dp),
                                   .x = m_options.labelXOffset,
                                   .y = m_options.labelYOffset});
        const double padding = m_options.padding.value_or(16 * dp);
        return std::max(m_text->width() + 2 * padding, narrowestTextButton * dp);
    }
    if (m_options.object) {
        DisplayObject& object = m_options.object.addTo(m_clip);
        object.x = m_options.labelXOffset;
        object.y = m_options.labelYOffset;
        return m_options.width.value_or(object.boundsInParent().width()) +
               m_options.padding.value_or(0);
    }
    if (!m_options.width)
        throw std::invalid_argument("FlatButton needs a text, an object or a width");
    return *m_options.width;
}

void FlatButton::setEnabled(bool isEnabled) {
    m_isEnabled = isEnabled;
    if (isEnabled)
        setNormalState();
    else
        setDisabledState();
}

void FlatButton::setNormalState(Milliseconds time) {
    // A quick release would otherwise wipe the pressed background from under the ripple.
    if (m_rippling.isRunning())
        return;
    if (time <= 0ms) {
        setBackground(m_options.backgroundColor, m_options.backgroundAlpha);
        setTextColor(m_options.textColor);
        return;
    }
    // Only the alpha fades, so the pressed colour lasts to the end. The call on completion, with
    // no time, then restores the background and text colours.
    m_fading.cancel();
    m_fading = transitions().to(m_background, {.alpha = m_options.backgroundAlpha,
                                               .time = time,
                                               .onComplete = [this] { setNormalState(); }});
}

void FlatButton::setPressedState() {
    setBackground(m_options.focusedColor, pressedBackgroundAlpha);
}

void FlatButton::setFocusState() {
    setBackground(m_options.focusedColor, m_options.focusedAlpha);
}

void FlatButton::setDisabledState() {
    setBackground(m_options.backgroundColor, m_options.backgroundAlpha);
    setTextColor(disabledTextColor);
}

void FlatButton::setPressedWithEffect() {
    setPressedState();
    const double firstRadius = std::min(0.3 * m_background.width(), 0.6 * m_background.height());
    // On a background of 100 by 36, the radius starts at min(30, 21.6) = 21.6 and grows to 50,
    // while the default alpha falls from 0.28 to 0.
    const auto spread = [this, firstRadius](double progress) {
        m_ripple.radius = std::lerp(firstRadius, m_background.width() / 2, progress);
        m_ripple.alpha = m_options.pressedAlpha * (1 - progress);
    };
    const auto finish = [this] {
        // Emptied first, so that `setNormalState` does not take the ripple for a running one and
        // return.
        m_rippling = {};
        // A button pressed again or disabled in the meantime keeps the look it was given.
        if (m_isEnabled && !isFocused())
            setNormalState(afterglowTime);
    };
    // Sets the starting size and alpha at once, without waiting for the first step of the
    // transition.
    spread(0);
    m_rippling.cancel();
    m_rippling = transitions().animate(
        *this,
        {.time = rippleTime, .easing = Easing::OutQuad, .onStep = spread, .onComplete = finish});
}

void FlatButton::onTouchIn(const TouchEvent&) {
    if (!m_isEnabled)
        return;
    if (m_options.pressEffect)
        setPressedWithEffect();
    else
        setPressedState();
}

void FlatButton::onTouchOut(const TouchEvent&) {
    // A disabled button keeps its look, so one marked by `setFocusState` stays marked after a
    // touch.
    if (m_isEnabled)
        setNormalState();
}

bool FlatButton::perform(const TouchEvent&) {
    if (m_isEnabled)
        performAction.emit();
    // Takes the touch even when disabled and nothing was emitted.
    return true;
}

void FlatButton::setBackground(Color color, double backgroundAlpha) {
    // A fade left running would go on changing the alpha set below.
    m_fading.cancel();
    m_background.color = color;
    m_background.alpha = backgroundAlpha;
}

void FlatButton::setTextColor(Color color) {
    if (m_text)
        m_text->color = color;
}

} // namespace virelle
