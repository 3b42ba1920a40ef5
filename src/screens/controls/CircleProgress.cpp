#include "screens/controls/CircleProgress.h"

#include "engine/Runtime.h"
#include "ui/sprite/Sprite.h"

#include <utility>

namespace virelle {

namespace {

Sprite& addRing(Group& parent, const std::string& image, Color color,
                const CircleProgress::Options& options) {
    auto& ring = parent.add<Sprite>({.image = image, .scale = options.scale, .color = color});
    if (options.diameter)
        ring.scaleToWidth(*options.diameter);
    return ring;
}

} // namespace

CircleProgress::CircleProgress(const Options& options) : m_isContinuous(options.continuous) {
    addRing(*this, options.imageEmpty, options.emptyColor, options);
    m_full = &addRing(*this, options.imageFull, options.fullColor, options);
    show(0);
}

void CircleProgress::fill(double fraction) {
    reset();
    m_percent = fraction;
    show(fraction);
}

void CircleProgress::fill(double fraction, Pace pace) {
    if (pace.time <= 0ms) {
        fill(fraction);
        return;
    }
    if (!m_isContinuous)
        m_percent = 0;
    show(m_percent);
    start({.target = fraction, .change = fraction - m_percent, .pace = std::move(pace)});
}

void CircleProgress::fillDown(double fraction, Milliseconds time, Action onComplete) {
    if (time <= 0ms) {
        pauseEffect();
        m_sweep.reset();
        show(fraction);
        return;
    }
    start({.target = 1 - fraction,
           .change = 1 - fraction - m_percent,
           .pace = {.time = time, .onComplete = std::move(onComplete)},
           .isDown = true});
}

void CircleProgress::reset() {
    pauseEffect();
    m_sweep.reset();
    m_percent = 0;
}

void CircleProgress::pauseEffect() {
    m_frames.disconnect();
}

void CircleProgress::resumeEffect() {
    if (!m_sweep || m_frames.isConnected())
        return;
    m_frames = runtime().enterFrame.connect(*this, [this, last = now()](const FrameEvent&) mutable {
        advance(now() - std::exchange(last, now()));
    });
}

double CircleProgress::shownFraction() const {
    return m_full->wipe->progress;
}

void CircleProgress::start(Sweep sweep) {
    pauseEffect();
    m_sweep = std::move(sweep);
    resumeEffect();
}

void CircleProgress::advance(Milliseconds elapsed) {
    const Sweep& sweep = *m_sweep;
    m_percent += sweep.pace.step.value_or(sweep.change * (elapsed / sweep.pace.time));
    const bool hasArrived = m_percent >= sweep.target || sweep.change <= 0;
    if (hasArrived)
        m_percent = sweep.target;
    show(sweep.isDown ? 1 - m_percent : m_percent);
    if (!hasArrived)
        return;

    pauseEffect();
    runIfSet(std::exchange(m_sweep, std::nullopt)->pace.onComplete);
}

void CircleProgress::show(double fraction) {
    m_full->wipe = RadialWipe{.progress = fraction};
}

} // namespace virelle
