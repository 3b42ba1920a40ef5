/*
 * Drives an object's scale through a list of zoom steps, relative to the scale it had at
 * construction. play() animates to the first step and calls itself with the rest when that ends,
 * until the list is empty and onComplete runs. Both pops share m_currentEffect, so a new one
 * cancels the old. If the object is gone, the chain stops without running onComplete.
 */
#include "ui/widget/PopInEffect.h"

#include "core/Device.h"
#include "engine/Runtime.h"

#include <cmath>

namespace virelle {

namespace {

constexpr double startZoom = 0.1;
constexpr double overshoot = 0.2;
/// Above this height, in design units, an object swings half as far.
constexpr double tallObject = 120;

} // namespace

PopInEffect::PopInEffect(DisplayObject& object)
    : m_object(object), m_baseScale{object.xScale, object.yScale} {}

void PopInEffect::zoomInAppear(Milliseconds time, Action onComplete) {
    // Of 100 ms, 25 go to the rise to 1.2 and 75 to the return to 1.
    play(startZoom, {{1 + overshoot, 0.25 * time}, {1, 0.75 * time}}, std::move(onComplete));
}

void PopInEffect::elasticZoom(Milliseconds time, Action onComplete) {
    if (!m_object)
        return;
    const bool isTall = m_object->height() * std::abs(m_baseScale.y) > tallObject * deviceScale;
    const double swing = isTall ? overshoot / 2 : overshoot;
    // A swing of 0.2 gives 1.2, 0.95, 1.1, 1; a tall object gets 1.1, 0.975, 1.05, 1. At 100 ms a
    // step, either lasts 400 ms.
    play(startZoom, {{1 + swing, time}, {1 - swing / 4, time}, {1 + swing / 2, time}, {1, time}},
         std::move(onComplete));
}

void PopInEffect::play(double from, std::vector<Step> steps, Action onComplete) {
    m_currentEffect.cancel();
    if (!m_object)
        return;
    // This also sets the exact final zoom, since the last call comes with an empty list.
    applyZoom(from);
    if (steps.empty()) {
        runIfSet(onComplete);
        return;
    }
    const Step step = steps.front();
    steps.erase(steps.begin());
    m_currentEffect = transitions().animate(
        *this, {.from = from,
                .to = step.zoom,
                .time = step.time,
                .onStep = [this](double zoom) { applyZoom(zoom); },
                .onComplete = [=, this] { play(step.zoom, steps, onComplete); }});
}

void PopInEffect::applyZoom(double zoom) {
    if (!m_object)
        return;
    m_object->xScale = m_baseScale.x * zoom;
    m_object->yScale = m_baseScale.y * zoom;
}

} // namespace virelle
