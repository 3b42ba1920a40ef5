/*
 * Slides an overlong line between two mirrored positions by chaining glides: the completion of one
 * counts up and starts the next, so the motion runs until it is stopped. The overflow of the text
 * decides both whether to move and where the two ends lie. The parity of m_transitionCount picks
 * the end, and a new text sets it back to zero.
 */
#include "ui/text/NewText.h"

#include "core/Device.h"
#include "engine/Runtime.h"

#include <algorithm>
#include <cmath>

namespace virelle {

namespace {

constexpr Milliseconds pauseTime = 1000ms;
constexpr Milliseconds timePerUnit = 8ms;
constexpr Milliseconds shortestGlide = 3000ms;
constexpr Milliseconds longestGlide = 8000ms;
constexpr double sideMargin = 2.5;

} // namespace

NewText::NewText(const Options& options)
    : Container(Container::Options{}), m_content(add<Text>(options.textOptions())) {
    setSize({options.boxWidth(), m_content.height() + 4 * deviceScale});
    m_leftTarget = halfOverflow();
    if (m_leftTarget > 0) {
        m_content.x = m_leftTarget;
        startTransition();
    }
}

void NewText::setText(std::string text, TextAlign alignment) {
    stopTransition();
    m_content.setText(std::move(text));
    // In a box of 300 with a text of 200 and a deviceScale of 1, this gives -47.5. A left-aligned
    // text stays there and a right-aligned one goes to 47.5, each 2.5 inside the edge.
    m_leftTarget = halfOverflow() + sideMargin * deviceScale;
    m_content.x = m_leftTarget;
    m_transitionCount = 0;
    if (m_leftTarget > 0)
        startTransition();
    else if (alignment == TextAlign::Right)
        m_content.x = -m_leftTarget;
    else if (alignment == TextAlign::Center)
        m_content.x = 0;
}

void NewText::refreshAlign() {
    m_leftTarget = halfOverflow() + deviceScale;
}

void NewText::startTransition() {
    stopTransition();
    const double target = m_transitionCount % 2 == 0 ? m_leftTarget : -m_leftTarget;
    // A distance of 100 takes 800 ms, which is raised to 3000. The first glide after a new text
    // begins at its own target, so nothing moves and the start stays in view meanwhile.
    const Milliseconds time = std::abs(target - m_content.x) * timePerUnit;
    const auto goOn = [this] {
        ++m_transitionCount;
        // First, so that a listener can stop the next glide.
        startTransition();
        onTransitionComplete.emit();
    };
    m_glide = transitions().to(m_content, {.x = target,
                                           .time = std::clamp(time, shortestGlide, longestGlide),
                                           .delay = pauseTime,
                                           .easing = Easing::InOutQuad,
                                           .onComplete = goOn});
}

} // namespace virelle
