/*
 * Turns a share of the time into progress, through the caller's function if there is one and
 * otherwise through the Qt curve at the enum value's place in the table.
 */
#include "engine/time/Easing.h"

#include <QEasingCurve>

#include <array>

namespace virelle {

namespace {

// In the order of Easing::Curve.
constexpr std::array curves{
    QEasingCurve::Linear,     QEasingCurve::InQuad,     QEasingCurve::OutQuad,
    QEasingCurve::InOutQuad,  QEasingCurve::InCubic,    QEasingCurve::OutCubic,
    QEasingCurve::InOutCubic, QEasingCurve::InQuart,    QEasingCurve::OutQuart,
    QEasingCurve::InOutQuart, QEasingCurve::InQuint,    QEasingCurve::OutQuint,
    QEasingCurve::InOutQuint, QEasingCurve::InSine,     QEasingCurve::OutSine,
    QEasingCurve::InOutSine,  QEasingCurve::InExpo,     QEasingCurve::OutExpo,
    QEasingCurve::InOutExpo,  QEasingCurve::InBack,     QEasingCurve::OutBack,
    QEasingCurve::InOutBack,  QEasingCurve::OutElastic, QEasingCurve::OutBounce,
};
// OutBounce is 23, so the table needs 24 entries. This catches a missing entry, but not two that
// are swapped.
static_assert(curves.size() == Easing::OutBounce + 1);

} // namespace

Easing::Easing(std::function<double(double)> custom) : m_custom(std::move(custom)) {}

double Easing::operator()(double time) const {
    if (m_custom)
        return m_custom(time);
    // Ends at exactly 1, free of the curve's rounding; a custom function sets its own end.
    return time >= 1 ? 1 : QEasingCurve(curves[m_curve]).valueForProgress(time);
}

} // namespace virelle
