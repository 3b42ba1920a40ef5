/*
 * Converts the engine's geometry and colours into Qt's types, and helps to classify, mirror and
 * round what is to be painted.
 */
#pragma once

#include "engine/graphics/Color.h"
#include "engine/graphics/Geometry.h"

#include <QColor>
#include <QRectF>
#include <QTransform>

#include <algorithm>
#include <cmath>

namespace virelle {

inline QRectF toQt(const Bounds& bounds) {
    return {bounds.left, bounds.top, bounds.width(), bounds.height()};
}

inline QTransform toQt(const Transform& map) {
    return {map.a, map.b, map.c, map.d, map.tx, map.ty};
}

inline QColor toQt(const Color& color) {
    // Clamped first, since QColor takes only 0 to 255: 0.5 gives 128 and 1.7 gives 255.
    const auto channel = [](double value) { return qRound(255 * std::clamp(value, 0.0, 1.0)); };
    return {channel(color.red), channel(color.green), channel(color.blue), channel(color.alpha)};
}

// Qt orders these types by complexity, so mirroring passes but a turn does not, even by 90
// degrees.
inline bool isUpright(const QTransform& map) {
    return map.type() <= QTransform::TxScale;
}

inline QTransform mirroringOf(const QTransform& upright) {
    return QTransform::fromScale(std::copysign(1, upright.m11()), std::copysign(1, upright.m22()));
}

/// Rounds each edge by itself, so that neighbours neither overlap nor leave a seam.
inline QRect snapToPixels(const QRectF& rect) {
    // The corners of a QRect are inclusive, hence the 1: edges at 0.4 and 10.6 cover pixels 0 to
    // 10.
    return {QPoint(qRound(rect.left()), qRound(rect.top())),
            QPoint(qRound(rect.right()) - 1, qRound(rect.bottom()) - 1)};
}

} // namespace virelle
