/*
 * Arithmetic for points, upright rectangles and affine maps. Results come back as new values, and
 * the operands stay as they were.
 */
#include "engine/graphics/Geometry.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace virelle {

double Point::length() const {
    return std::hypot(x, y);
}

Bounds Bounds::centred(Size size) {
    return {-size.width / 2, -size.height / 2, size.width / 2, size.height / 2};
}

bool Bounds::contains(Point point) const {
    return point.x >= left && point.x <= right && point.y >= top && point.y <= bottom;
}

// Default bounds count as the point (0, 0) here, not as nothing, so uniting with them stretches
// the result to the origin.
Bounds Bounds::united(const Bounds& other) const {
    return {std::min(left, other.left), std::min(top, other.top), std::max(right, other.right),
            std::max(bottom, other.bottom)};
}

// Rectangles that lie apart give crossed edges, for which isEmpty() is true.
Bounds Bounds::intersected(const Bounds& other) const {
    return {std::max(left, other.left), std::max(top, other.top), std::min(right, other.right),
            std::min(bottom, other.bottom)};
}

// The centre maps as a point, and the absolute values add up the reach of both sides. A quarter
// turn (a = 0, b = 1, c = -1, d = 0) makes a box of 4 by 2 one of 2 by 4.
Bounds Transform::map(const Bounds& bounds) const {
    const Point center = map(bounds.center());
    const double halfWidth = (std::abs(a * bounds.width()) + std::abs(c * bounds.height())) / 2;
    const double halfHeight = (std::abs(b * bounds.width()) + std::abs(d * bounds.height())) / 2;
    return {center.x - halfWidth, center.y - halfHeight, center.x + halfWidth,
            center.y + halfHeight};
}

Transform Transform::inverted() const {
    // Guards the divisions below against a determinant of zero.
    if (!isInvertible())
        return {};
    // Doubling with a shift of 6 (a = d = 2, tx = 6) has determinant 4, and its inverse halves
    // with tx = -12 / 4 = -3.
    const double determinant = a * d - b * c;
    return {.a = d / determinant,
            .b = -b / determinant,
            .c = -c / determinant,
            .d = a / determinant,
            .tx = (c * ty - d * tx) / determinant,
            .ty = (b * tx - a * ty) / determinant};
}

Transform operator*(const Transform& outer, const Transform& inner) {
    // The inner shift passes through the outer map: a shift of 3 under a doubling becomes 6.
    const Point origin = outer.map(Point{inner.tx, inner.ty});
    return {.a = outer.a * inner.a + outer.c * inner.b,
            .b = outer.b * inner.a + outer.d * inner.b,
            .c = outer.a * inner.c + outer.c * inner.d,
            .d = outer.b * inner.c + outer.d * inner.d,
            .tx = origin.x,
            .ty = origin.y};
}

double toRadians(double degrees) {
    return degrees * std::numbers::pi / 180;
}

double toDegrees(double radians) {
    return radians * 180 / std::numbers::pi;
}

} // namespace virelle
