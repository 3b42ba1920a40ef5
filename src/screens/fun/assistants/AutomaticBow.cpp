/*
 * Draws the bow back and forth by itself for notes that play automatically. play() crosses to the
 * note's string if it has changed, then stroke() picks a direction and an end point, and glideTo()
 * moves the bow there. The radius, direction and grip carry over from note to note, so strokes
 * join up.
 */
#include "screens/fun/assistants/AutomaticBow.h"

#include "core/Device.h"
#include "engine/Runtime.h"
#include "screens/instrument/ViolinArcher.h"

#include <utility>

namespace virelle {

namespace {

/// In design units a millisecond.
constexpr double bowSpeed = 0.4;
constexpr Milliseconds crossingTime = 150ms;

// Distances from the holder, in shares of the screen's width.
constexpr double firstRadius = 0.6;
// At both ends, `rest` lies beyond `turn`, so a stroke that was cut short there always leads back
// next time.
struct BowEnd {
    /// Beyond this the next stroke leads back.
    double turn;
    /// A stroke that would end beyond this ends at `rest`.
    double limit;
    double rest;
};
constexpr BowEnd inner{.turn = 0.4, .limit = 0.37, .rest = 0.35};
constexpr BowEnd outer{.turn = 0.75, .limit = 0.82, .rest = 0.85};

} // namespace

AutomaticBow::AutomaticBow(ViolinArcher& bow)
    : m_bow(bow), m_radius(firstRadius * device().nativeWidth) {}

void AutomaticBow::play(std::size_t string, Milliseconds duration) {
    if (m_bow.isFocused())
        return;
    const std::size_t sector = sectorOfString(string);
    const Point start = ViolinArcher::pointAt(m_radius, m_bow.sectorMiddle(sector));
    // The first note has no earlier grip, so the bow starts on its string.
    if (!m_grip)
        m_grip = start;
    // Stores the new sector and compares the old one in a single step. stroke() relies on the
    // stored value, even when it runs after the crossing.
    if (std::exchange(m_sector, sector) == sector)
        stroke(duration);
    else
        glideTo(start, crossingTime, [this, duration] { stroke(duration); });
}

void AutomaticBow::stroke(Milliseconds duration) {
    const double width = device().nativeWidth;
    if (m_radius > outer.turn * width)
        m_goesOutwards = false;
    else if (m_radius < inner.turn * width)
        m_goesOutwards = true;

    // On a screen 1000 wide at scale 1, 500 ms gives a length of 200: from 600 the bow goes out to
    // 800, and the next such stroke returns to 600. A stroke of 1000 ms would reach 1000, past the
    // limit of 820, and so ends at 850.
    const double length = bowSpeed * duration.count() * deviceScale;
    m_radius += m_goesOutwards ? length : -length;
    m_goesOutwards = !m_goesOutwards;
    if (m_radius < inner.limit * width)
        m_radius = inner.rest * width;
    else if (m_radius > outer.limit * width)
        m_radius = outer.rest * width;
    glideTo(ViolinArcher::pointAt(m_radius, m_bow.sectorMiddle(m_sector)), duration);
}

void AutomaticBow::glideTo(Point target, Milliseconds time, Action then) {
    // The start is captured once, because m_grip changes at each step and can't serve as the fixed
    // end of the path.
    const auto step = [this, from = m_grip.value_or(target), target](double share) {
        if (m_bow.isFocused()) {
            m_glide.cancel();
            return;
        }
        m_grip = from + (target - from) * share;
        m_bow.setPosArcher(*m_grip);
    };
    m_glide.cancel();
    m_glide =
        transitions().animate(m_bow, {.time = time, .onStep = step, .onComplete = std::move(then)});
}

} // namespace virelle
