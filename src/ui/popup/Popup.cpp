/*
 * Runs a popup's openings and closings, as a fade with a pulse or as a flight of the content. Each
 * begins with beginMove, which stops and undoes the move before it, and leaves its callback in a
 * shared list. When the content's animation ends, finishMove emits the signal and runs that list.
 * A closing requested during a closing only adds its callback to the one under way.
 */
#include "ui/popup/Popup.h"

#include "ui/Ui.h"
#include "ui/widget/Effects.h"

#include <algorithm>

namespace virelle {

namespace {

constexpr double pulseScale = 1.15;
constexpr Milliseconds fadeTime = 200ms;
constexpr Milliseconds showHalfPulse = 150ms;
constexpr Milliseconds hideHalfPulse = 100ms;
constexpr Milliseconds flyTime = 400ms;

/// Square and oversized, so that it covers the screen whichever way that is turned.
Rectangle::Options blockerOptions(Color color) {
    // A screen of 480 by 800 gives a square with sides of 960.
    const Bounds screen = screenBounds();
    const double side = 1.2 * std::max(screen.width(), screen.height());
    return {.x = screen.center().x,
            .y = screen.center().y,
            .width = side,
            .height = side,
            .color = color};
}

} // namespace

Popup::Popup(Ui& ui) : Popup(ui, Options{}) {}

Popup::Popup(Ui& ui, const Options& options)
    : m_ui(ui), m_options(options), m_blocker(add<Rectangle>(blockerOptions(options.bgColor))),
      m_content(add<Group>()) {
    isVisible = false;
    m_blocker.touch.connect(
        *this, [this](const TouchEvent& event) { return touchInputBlocker(event.position()); });
    m_blocker.tap.connect(*this, [this](const TapEvent& event) {
        return touchInputBlocker({event.x, event.y});
    });
}

void Popup::setContent() {
    // With an origin at (0, 0), bounds centred on (200, 130) and a screen centre of (400, 240),
    // the content moves to (200, 110).
    const Point offCentre = m_content.boundsInParent().center() - screenBounds().center();
    setContent(m_content.position() - offCentre);
}

void Popup::setContent(Point position) {
    m_content.setPosition(position);
    // A position kept from a flight would replace this one at the next move.
    m_restPosition.reset();
}

void Popup::setBackground(bool isShown) {
    m_blocker.color = isShown ? m_options.bgColor : Color::transparent();
}

void Popup::show(Action done) {
    beginMove(true);
    // Added after beginMove, which empties the list when the direction changes.
    m_callbacks.push_back(std::move(done));
    alpha = 0;
    const auto half = m_options.timeToShow;
    // A given half makes the fade last as long as the whole pulse: 100 ms means a fade of 200 ms
    // and two zooms of 100 ms.
    fadeAndPulse(1, half ? 2 * *half : fadeTime, half.value_or(showHalfPulse), onShow);
}

void Popup::hide(Action done) {
    const bool isClosing = !m_showState && m_contentMove.isRunning();
    if (!isClosing) {
        beginMove(false);
        fadeAndPulse(0, fadeTime, hideHalfPulse, onHide);
    }
    m_callbacks.push_back(std::move(done));
}

void Popup::flyIn(Action done) {
    if (!m_content.isAlive())
        return;
    beginMove(true);
    m_callbacks.push_back(std::move(done));
    // Read only now, because beginMove has just brought the content back from any unfinished
    // flight.
    m_restPosition = m_content.position();
    m_contentMove =
        effect::flyIn(m_content, flyTime, Easing::OutExpo, [this] { finishMove(onFlyIn); });
}

void Popup::flyOut(Action done) {
    const bool isClosing = !m_showState && m_contentMove.isRunning();
    if (!isClosing) {
        // beginMove puts the content at rest, where its position is recorded. It then returns to
        // where an interrupted flight had brought it, so that it leaves from there without a jump.
        const Point underWay = m_content.position();
        beginMove(false);
        m_restPosition = m_content.position();
        m_content.setPosition(underWay);
        m_contentMove =
            effect::flyOut(m_content, flyTime, Easing::OutQuart, [this] { finishMove(onFlyOut); });
    }
    m_callbacks.push_back(std::move(done));
}

void Popup::orientation(double delta) {
    rotation -= delta;
    align(*this, {.left = 0, .top = 0});
}

/// Undoes whatever an earlier move left behind, finished or not.
void Popup::beginMove(bool opens) {
    m_fade.cancel();
    m_contentMove.cancel();
    // A reversal drops the callbacks of the move it overtakes; a repeated opening keeps them, and
    // all run at its end.
    if (opens != m_showState)
        m_callbacks.clear();
    if (const auto rest = std::exchange(m_restPosition, std::nullopt))
        m_content.setPosition(*rest);
    m_content.setScale(1);
    alpha = 1;
    isVisible = true;
    m_showState = opens;

    if (opens) {
        m_ui.showPopup.push(*this, [this] { return onKeyEvent(); });
        toFront();
    } else {
        m_ui.showPopup.remove(*this);
    }
}

void Popup::finishMove(const Signal<>& signal) {
    // The list is taken out first, so a callback that starts another move fills a fresh one.
    const auto callbacks = std::exchange(m_callbacks, {});
    const bool hasClosed = !m_showState;
    isVisible = !hasClosed;
    // After flying in, the content is at rest and may be moved freely. After flying out, the
    // position is kept so that the next move can bring it back.
    if (&signal == &onFlyIn)
        m_restPosition.reset();
    signal.emit();
    for (const auto& callback : callbacks) {
        // Even an empty callback was put in the list, so a closing without one still gets to the
        // removal below. A popup reopened by its callback is not removed.
        runIfSet(callback);
        if (hasClosed && !m_showState && m_options.removeOnHide)
            removeSelf();
        if (!isAlive())
            return;
    }
}

void Popup::fadeAndPulse(double toAlpha, Milliseconds fadeDuration, Milliseconds halfPulse,
                         const Signal<>& signal) {
    m_fade = effect::fade(*this, toAlpha, fadeDuration);
    m_contentMove = effect::zoom(m_content, pulseScale, halfPulse, [this, halfPulse, &signal] {
        // The second half takes over m_contentMove, so cancelling or asking whether it runs
        // reaches the half under way. Only this half ends the move.
        m_contentMove =
            effect::zoom(m_content, 1, halfPulse, [this, &signal] { finishMove(signal); });
    });
}

} // namespace virelle
