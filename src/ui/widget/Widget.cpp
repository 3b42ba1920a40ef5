/*
 * Handles touches, focus, named states and a fading call for attention for a group. Touches come
 * in through the touch signal, end that call and go to one of three hooks, whose answer goes back
 * to the signal. Focus is recorded both in touches() and in m_isFocused, which may differ when an
 * event is forwarded or focus is disregarded. States are handles to children, hidden and shown by
 * name. The pulses chain themselves, with m_attention as the scope they run in.
 */
#include "ui/widget/Widget.h"

#include "engine/Runtime.h"
#include "engine/input/Touches.h"

#include <cmath>

namespace virelle {

namespace {

constexpr int pulseCount = 2;
constexpr Milliseconds idleStep = 5000ms;
constexpr Milliseconds pulseTime = 4000ms;
constexpr double pulseDepth = 0.5;
/// No finger has this id, so a simulated touch leaves the real ones alone.
constexpr TouchId simulatedTouchId = -1;

} // namespace

Widget::Widget(TouchMode mode) {
    if (mode == Touchable)
        touch.connect(*this, [this](const TouchEvent& event) { return onTouch(event); });
}

bool Widget::onTouch(const TouchEvent& event) {
    setAttention(false);
    if (event.isRelease())
        return onRelease(event);
    return event.phase == TouchPhase::Began ? onPress(event) : onDrag(event);
}

void Widget::simulateTouch() {
    const Bounds bounds = contentBounds();
    TouchEvent event{.id = simulatedTouchId,
                     .x = bounds.left,
                     .y = bounds.top,
                     .xStart = bounds.left,
                     .yStart = bounds.top,
                     .time = now()};
    // Sent through the signal, so other listeners hear it too; the constructor's handler passes it
    // to the hooks only on a Touchable widget.
    touch.emit(event);
    event.phase = TouchPhase::Ended;
    touch.emit(event);
}

void Widget::gainFocus(TouchId id) {
    touches().setFocus(id, *this);
    m_isFocused = true;
}

void Widget::gainFocus(const TouchEvent& event) {
    if (event.skipFocus)
        m_isFocused = true;
    else
        gainFocus(event.id);
}

void Widget::releaseFocus() {
    // Only a focus that still counts is given up. A second call, or one after disregardFocus(),
    // leaves touches() alone.
    if (std::exchange(m_isFocused, false))
        touches().releaseFocus(*this);
}

void Widget::gainFocusWithTarget(DisplayObject& target, TouchId id) {
    // A widget has to go through its own method, or m_isFocused would not follow.
    if (auto* widget = dynamic_cast<Widget*>(&target))
        widget->gainFocus(id);
    else
        touches().setFocus(id, target);
}

void Widget::releaseFocusWithTarget(DisplayObject& target) {
    if (auto* widget = dynamic_cast<Widget*>(&target))
        widget->releaseFocus();
    else
        touches().releaseFocus(target);
}

void Widget::addDisplayStates(const std::vector<DisplayState>& states) {
    for (const auto& [name, visual] : states) {
        if (visual)
            m_states[name] = visual.centreOn(*this);
    }
}

void Widget::setDisplayState(const std::string& name) {
    // Hiding comes first because a copied state shares its object with another name, and hiding
    // that name afterwards would hide the chosen one too.
    for (const auto& [stateName, object] : m_states) {
        if (object)
            object->isVisible = false;
    }
    stateObject(name).isVisible = true;
}

void Widget::copyDisplayState(const std::string& existingName, const std::string& newName) {
    if (!hasDisplayState(existingName))
        throw std::invalid_argument("State " + existingName + " does not exist");
    // This copies the handle, not the object, so both names show the same child.
    m_states[newName] = m_states.at(existingName);
}

std::optional<std::string> Widget::getDisplayState() const {
    // Names are tried in sorted order, so the earlier of two names for one object wins: with "up"
    // copied to "down", showing "up" reports "down".
    for (const auto& [name, object] : m_states) {
        if (object && object->isVisible)
            return name;
    }
    return std::nullopt;
}

DisplayObject& Widget::stateObject(const std::string& name) const {
    if (!hasDisplayState(name))
        throw std::invalid_argument("Unknown state:" + name);
    return *m_states.at(name);
}

void Widget::setAttention(bool isOn) {
    // Switching off what is already off changes nothing, so a touch does not disturb an alpha set
    // elsewhere. Switching on again starts over from the first pulse.
    if (std::exchange(m_wantsAttention, isOn)) {
        m_attention.reset();
        alpha = 1;
    }
    if (isOn)
        awaitPulse(1);
}

void Widget::awaitPulse(int pulse) {
    // As swing runs from -1 through 0 to 1, alpha goes from 1 down to 0.5 and back to 1.
    const auto fade = [this](double swing) { alpha = 1 - pulseDepth * (1 - std::abs(swing)); };
    const auto goOn = [this, pulse] {
        if (pulse < pulseCount)
            awaitPulse(pulse + 1);
        else
            setAttention(false);
    };
    // The first pulse waits 5 s and the second 10 s after the first has ended. With 4 s for each
    // fade the whole takes 5 + 4 + 10 + 4 = 23 s, and then switches itself off.
    transitions().animate(m_attention, {.from = -1,
                                        .to = 1,
                                        .time = pulseTime,
                                        .delay = pulse * idleStep,
                                        .onStep = fade,
                                        .onComplete = goOn});
}

Connection addInputBlocker(DisplayObject& object) {
    return object.touch.connect(object, [](const TouchEvent&) { return true; });
}

void blockTouchesAndTaps(DisplayObject& object) {
    addInputBlocker(object);
    // Taps come by a signal of their own, so they need a second handler.
    object.tap.connect(object, [](const TapEvent&) { return true; });
}

} // namespace virelle
