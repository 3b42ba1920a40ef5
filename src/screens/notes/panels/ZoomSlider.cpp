/*
 * Turns touches on a knob or its track into a ratio. Both ways meet in follow, which makes the
 * finger's place local, snaps it and hands it to setRatio; that moves the knob, resizes both bars
 * and emits moved. The ratio is not stored apart from the knob's x.
 */
#include "screens/notes/panels/ZoomSlider.h"

#include "engine/Runtime.h"
#include "engine/display/Circle.h"
#include "engine/display/Rectangle.h"
#include "engine/input/Touches.h"
#include "engine/time/Transitions.h"
#include "ui/Palette.h"
#include "ui/sprite/Sprite.h"

#include <cmath>

namespace virelle {

namespace {

/// How far inside each end the knob stops, in content units.
constexpr double endStop = 2;

} // namespace

ZoomSlider::ZoomSlider(double length, double unit, double ratio)
    : m_reach(length / 2), m_thickness(15 * unit) {
    // The bars are only 2 units high, so this clear strip of 15 units takes the touches for them.
    auto& track =
        add<Rectangle>({.width = length, .height = m_thickness, .color = Color::transparent()});
    m_zoomOutBar =
        &add<Rectangle>({.x = -m_reach, .height = 2 * unit, .anchorX = 0, .color = palette::blue});
    m_zoomInBar = &add<Rectangle>(
        {.x = m_reach, .height = 2 * unit, .anchorX = 1, .color = Color::grey(0.6)});
    m_knob = &add<Group>();
    m_halo = &m_knob->add<Circle>({.radius = 1.4 * m_thickness, .color = palette::blue});
    m_halo->alpha = 0;
    // The knob alone is smaller than a fingertip.
    m_halo->isHitTestable = true;
    m_knob->add<Sprite>({.name = "tut_step.png", .height = m_thickness});
    // Nobody can have connected to moved yet, so the starting ratio goes unheard.
    setRatio(ratio);

    m_knob->touch.connect(*this, [this](const TouchEvent& event) { return onKnobTouch(event); });
    track.touch.connect(*this, [this](const TouchEvent& event) {
        if (event.phase == TouchPhase::Began)
            follow(event);
        return true;
    });
}

void ZoomSlider::setRatio(double ratio) {
    m_knob->x = ratio * m_reach;
    m_zoomOutBar->setWidth(m_reach + m_knob->x);
    m_zoomInBar->setWidth(m_reach - m_knob->x);
    moved.emit(ratio);
}

bool ZoomSlider::onKnobTouch(const TouchEvent& event) {
    if (event.phase == TouchPhase::Began) {
        // The focus lets the finger leave the knob and still drag it; the check below keeps out a
        // finger that does not hold it.
        touches().setFocus(event.id, *m_knob);
        showHalo(true);
    }
    if (event.isRelease())
        showHalo(false);
    else if (touches().focusOf(event.id) == m_knob)
        follow(event);
    return true;
}

void ZoomSlider::follow(const TouchEvent& event) {
    double place = contentToLocal(event.position()).x;
    const double snap = m_thickness / 2;
    // With a length of 200 and a unit of 1, the snap is 7.5: 6 becomes 0, while 95 and 130 both
    // become 98, a ratio of 0.98.
    if (std::abs(place) < snap)
        place = 0;
    else if (std::abs(place) > m_reach - snap)
        place = std::copysign(m_reach - endStop, place);
    setRatio(place / m_reach);
}

void ZoomSlider::showHalo(bool isShown) {
    // A fade that is still running has to end first, or two would work on the same alpha.
    transitions().cancel(*m_halo);
    transitions().to(*m_halo,
                     {.alpha = isShown ? 0.2 : 0, .time = 500ms, .easing = Easing::OutQuad});
}

} // namespace virelle
