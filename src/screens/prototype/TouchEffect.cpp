/*
 * Sends ripples out from one point along a string, left and right in turn. start() adds one after
 * each delay and moves them all by the time passed, until stop() ends both. onEnded() stops only
 * the adding, so the ripples still travel while they fade.
 */
#include "screens/prototype/TouchEffect.h"

#include "engine/Runtime.h"
#include "ui/sprite/Sprite.h"

namespace virelle {

namespace {

constexpr double rippleHeight = 1.4;
constexpr double fading = 0.96;
constexpr Milliseconds fadeTime = 500ms;

} // namespace

TouchEffect::TouchEffect(const Options& options) : m_options(options) {}

void TouchEffect::start() {
    // Keeps a second start from leaving two timers or frame handlers at work.
    stop();
    m_adding = timers().every(m_options.delay, *this, [this] { addRipple(); });
    m_lastFrame = now();
    m_frames = runtime().enterFrame.connect(*this, [this](const FrameEvent&) {
        enterFrame(now() - std::exchange(m_lastFrame, now()));
    });
}

void TouchEffect::stop() {
    m_adding.cancel();
    m_frames.disconnect();
}

void TouchEffect::onEnded(Action done) {
    m_adding.cancel();
    // A touch shorter than the first delay has no ripple to fade, so `done` runs at once.
    if (m_ripples.empty()) {
        runIfSet(done);
        return;
    }
    for (std::size_t index = 0; index < m_ripples.size(); ++index) {
        // All the fades last equally long, so the first ripple alone carries `done`, which then
        // runs once.
        transitions().to(*m_ripples[index], {.alpha = 0,
                                             .time = fadeTime,
                                             .easing = Easing::OutQuad,
                                             .onComplete = index == 0 ? done : Action()});
    }
}

void TouchEffect::addRipple() {
    m_ripples.push_back(&add<Sprite>({.name = "effect_touch_notes.png",
                                      .height = rippleHeight * m_options.stringHeight,
                                      .x = m_options.x,
                                      .y = m_options.y}));
}

void TouchEffect::enterFrame(Milliseconds elapsed) {
    const double distance = elapsed.count() * m_options.speed;
    for (std::size_t index = 0; index < m_ripples.size(); ++index) {
        Sprite& ripple = *m_ripples[index];
        // Applied per frame and not by time: about 17 frames halve the alpha.
        ripple.alpha *= fading;
        // The first goes right, the second left, and so on.
        ripple.x += index % 2 == 0 ? distance : -distance;
    }
}

} // namespace virelle
