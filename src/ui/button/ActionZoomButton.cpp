/*
 * Plays a press as a chain of scale and alpha transitions, and holds the action back until the
 * button has settled. A release that counts runs `onTouchOut` and then `perform`; both call
 * `settle`, and the second call replaces the animation of the first. From there until the action
 * is emitted, `m_isPerforming` shuts out further touches. Zooms multiply `m_restScale`, so the
 * button returns to the size it had at rest.
 */
#include "ui/button/ActionZoomButton.h"

#include "core/Device.h"
#include "engine/Runtime.h"

#include <algorithm>

namespace virelle {

namespace {

constexpr double maxPressZoom = 1.2;
constexpr double pressGrowth = 10;
constexpr double dimmedAlpha = 0.8;
constexpr double heldAlpha = 0.9;
constexpr Milliseconds longStep = 60ms;
constexpr Milliseconds shortStep = 30ms;

// A sprite name wins over `options.normal`, which is used only when the name is empty.
Visual faceOf(const ActionZoomButton::Options& options) {
    if (options.sprite.empty())
        return options.normal;
    return Sprite::Options{.name = options.sprite,
                           .width = options.width,
                           .height = options.height,
                           .color = options.color};
}

} // namespace

ActionZoomButton::ActionZoomButton(const Options& options) : Button(options.touchDelay) {
    addDisplayStates(
        {{"normal", faceOf(options)}, {"active", options.active}, {"disabled", options.disabled}});
    setDisplayState("normal");
    setScale(options.scale);
    setPosition({options.x, options.y});

    if (!options.text.empty())
        addFittedText(options);
    if (options.activeLabel) {
        m_activeLabel = options.activeLabel.centreOn(*this);
        m_activeLabel->isVisible = false;
    }
    if (options.label)
        setLabel(options.label);
    // Wide faces grow by a fixed length and narrow ones by a fifth at most. At a device scale of
    // 1, a face 100 wide gets 1 + 10 / 100 = 1.1, while one 40 wide would get 1.25 and is held to
    // 1.2.
    m_pressZoom =
        std::min(maxPressZoom, 1 + pressGrowth * device().deviceScale / face().contentWidth());
}

void ActionZoomButton::addFittedText(const Options& options) {
    auto& text = setText({.text = options.text,
                          .font = options.font,
                          .fontSize = options.fontSize,
                          .color = options.textColor});
    const double padding = options.textPadding.value_or(5 * device().deviceScale);
    const double room = face().contentWidth() - 2 * padding;
    // At a device scale of 1, a face 100 wide leaves 100 - 2 * 5 = 90, so a text 120 wide is
    // scaled to 0.75. If the padding uses up the face, the text keeps its size, since the scale
    // would be zero or negative.
    if (room > 0 && text.contentWidth() > room)
        text.setScale(room / text.contentWidth());
}

void ActionZoomButton::setEnabled(bool isEnabled) {
    m_isEnabled = isEnabled;
    const char* state = isEnabled ? "normal" : "disabled";
    if (hasDisplayState(state))
        setDisplayState(state);
}

Text& ActionZoomButton::setText(const Text::Options& options) {
    m_text = add<Text>(options);
    return *m_text;
}

DisplayObject& ActionZoomButton::setLabel(const Visual& label) {
    m_label = label.centreOn(*this);
    return *m_label;
}

void ActionZoomButton::setTextLabel(const std::string& text) {
    // The cast gives null for a label that is not a Text, and the call then changes nothing.
    if (auto* textLabel = dynamic_cast<Text*>(m_label.get()))
        textLabel->setText(text);
}

void ActionZoomButton::onTouchIn(const TouchEvent&) {
    if (m_isPerforming)
        return;
    if (!m_isEnabled) {
        runIfSet(disabledSound);
        return;
    }
    showPressed(true);
    // Swells and dims to 0.8 in 60 ms, then brightens to 0.9 in 30 ms and stays there until the
    // touch ends.
    animate(m_pressZoom, dimmedAlpha, longStep,
            [this] { animate(m_pressZoom, heldAlpha, shortStep); });
    touchIn.emit();
}

void ActionZoomButton::onTouchOut(const TouchEvent&) {
    // A button that was disabled under the finger must still come back to rest.
    if (m_isPerforming || !m_isPressed)
        return;
    showPressed(false);
    settle();
    if (m_isEnabled)
        touchOut.emit();
}

bool ActionZoomButton::perform(const TouchEvent&) {
    if (m_isPerforming || !m_isEnabled)
        return false;
    // Set before the animation starts, so that a press during the 90 ms cannot begin a second
    // action.
    m_isPerforming = true;
    settle([this] {
        // Cleared before the emit, so that a listener finds the button ready again. The enabled
        // state is read here, not at the release.
        m_isPerforming = false;
        (m_isEnabled ? performAction : disableAction).emit();
    });
    startPerform.emit();
    return true;
}

void ActionZoomButton::showPressed(bool isPressed) {
    m_isPressed = isPressed;
    if (m_activeLabel)
        m_activeLabel->isVisible = isPressed;
    // A disabled button that has a face for it keeps that face, whatever the touch does.
    if (m_isEnabled || !hasDisplayState("disabled"))
        setDisplayState(isPressed && hasDisplayState("active") ? "active" : "normal");
}

void ActionZoomButton::animate(double zoom, double toAlpha, Milliseconds time, Action then) {
    // Read at the first animation rather than at construction, so that a scale set in between
    // counts. It is not read again here, because the button may then be in mid-zoom.
    if (!m_restScale)
        updateScale();
    m_animation.cancel();
    m_animation = transitions().to(*this, {.xScale = m_restScale->x * zoom,
                                           .yScale = m_restScale->y * zoom,
                                           .alpha = toAlpha,
                                           .time = time,
                                           .onComplete = std::move(then)});
}

// Goes to the full press zoom first, so that even a very quick tap shows the swell. That takes 30
// ms and the way back 60 ms, after which `then` runs.
void ActionZoomButton::settle(Action then) {
    animate(m_pressZoom, dimmedAlpha, shortStep,
            [this, then = std::move(then)] { animate(1, 1, longStep, then); });
}

} // namespace virelle
