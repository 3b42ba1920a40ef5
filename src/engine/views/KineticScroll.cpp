#include "engine/views/KineticScroll.h"

#include <algorithm>
#include <cmath>

namespace virelle {

namespace {

/// Only this last stretch of a drag counts for its speed, so a finger that rested throws nothing.
constexpr Milliseconds samplingWindow = 100ms;
/// Beyond an end, the content makes this share of the finger's way.
constexpr double overdragShare = 0.4;
/// The time, in milliseconds, in which a glide slows to 1/e of its speed.
constexpr double glideDecay = 325;
/// The natural frequency of the spring at the ends, per millisecond.
constexpr double springRate = 0.016;
constexpr double topSpeed = 8;
constexpr double restingSpeed = 0.01;
constexpr double restingDistance = 0.25;
/// A long frame is cut into slices, lest a glide run far past an end before the spring has it.
constexpr double longestSlice = 4;

} // namespace

void KineticScroll::setRange(double range) {
    m_range = std::max(range, 0.0);
}

double KineticScroll::clamped(double position) const {
    return std::clamp(position, -m_range, 0.0);
}

void KineticScroll::jumpTo(double position) {
    m_position = position;
    m_velocity = 0;
}

void KineticScroll::beginDrag(Milliseconds time) {
    m_velocity = 0;
    m_samples = {{time, m_position}};
}

void KineticScroll::dragBy(double distance, Milliseconds time) {
    const double end = clamped(m_position);
    const double unresisted = end + (m_position - end) / overdragShare + distance;
    m_position = clamped(unresisted);
    if (m_isBounceEnabled)
        m_position += (unresisted - m_position) * overdragShare;

    forgetOldSamples(time);
    m_samples.push_back({time, m_position});
}

void KineticScroll::endDrag(Milliseconds time) {
    forgetOldSamples(time);
    if (m_samples.empty() || time <= m_samples.front().time)
        return;
    const Sample& first = m_samples.front();
    const double speed = (m_position - first.position) / (time - first.time).count();
    m_velocity = std::clamp(speed, -topSpeed, topSpeed);
}

bool KineticScroll::step(Milliseconds elapsed) {
    for (double left = elapsed.count(); left > 0; left -= longestSlice) {
        const double slice = std::min(left, longestSlice);
        if (m_position == clamped(m_position))
            glide(slice);
        else
            spring(slice);
    }

    const double end = clamped(m_position);
    if (std::abs(m_velocity) > restingSpeed || std::abs(m_position - end) > restingDistance)
        return true;
    jumpTo(end);
    return false;
}

void KineticScroll::forgetOldSamples(Milliseconds time) {
    std::erase_if(m_samples, [&](const Sample& old) { return time - old.time > samplingWindow; });
}

void KineticScroll::glide(double elapsed) {
    const double decay = std::exp(-elapsed / glideDecay);
    m_position += m_velocity * glideDecay * (1 - decay);
    m_velocity *= decay;
    if (!m_isBounceEnabled && m_position != clamped(m_position))
        jumpTo(clamped(m_position));
}

void KineticScroll::spring(double elapsed) {
    // Critically damped: the quickest way back that does not swing past the end.
    const double end = clamped(m_position);
    const double offset = m_position - end;
    const double push = m_velocity + springRate * offset;
    const double decay = std::exp(-springRate * elapsed);
    m_position = end + (offset + push * elapsed) * decay;
    m_velocity = (m_velocity - springRate * push * elapsed) * decay;
}

} // namespace virelle
