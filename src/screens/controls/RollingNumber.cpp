/*
 * Shows a number that rolls upwards when it changes: the old text slides out at the top while its
 * successor comes in from below and takes its place.
 */
#include "screens/controls/RollingNumber.h"

#include "engine/Runtime.h"

namespace virelle {

namespace {

constexpr Milliseconds rollTime = 1000ms;

} // namespace

// addNumber() reads m_options, so that member has to be declared, and so initialised, before
// m_number.
RollingNumber::RollingNumber(const Options& options)
    : Container({.y = options.y, .width = options.window.width, .height = options.window.height}),
      m_options(options), m_number(&addNumber(options.number)) {}

void RollingNumber::rollTo(int number, Action onRolledIn) {
    // Held apart because m_number is about to change; the callback must remove this text and not
    // the new one.
    Text& old = *m_number;
    m_number = &addNumber(number);
    // Both texts travel rollDistance with the same time and easing, so the gap between them stays
    // constant.
    m_number->y = m_options.rollDistance;
    transitions().to(old, {.y = -m_options.rollDistance,
                           .time = rollTime,
                           .easing = Easing::OutQuad,
                           .onComplete = [&old] { old.removeSelf(); }});
    transitions().to(
        *m_number,
        {.y = 0, .time = rollTime, .easing = Easing::OutQuad, .onComplete = std::move(onRolledIn)});
}

Text& RollingNumber::addNumber(int number) {
    return add<Text>({.text = std::to_string(number),
                      .font = Font::SystemBold,
                      .fontSize = m_options.fontSize,
                      .maxWidth = m_options.window.width});
}

} // namespace virelle
