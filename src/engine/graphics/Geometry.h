#pragma once

namespace virelle {

/// A place or an offset. y grows downwards.
struct Point {
    double x = 0;
    double y = 0;

    double length() const;
    friend Point operator+(Point a, Point b) { return {a.x + b.x, a.y + b.y}; }
    friend Point operator-(Point a, Point b) { return {a.x - b.x, a.y - b.y}; }
    friend Point operator*(Point a, double factor) { return {a.x * factor, a.y * factor}; }
    bool operator==(const Point&) const = default;
};

struct Size {
    double width = 0;
    double height = 0;

    bool operator==(const Size&) const = default;
};

/// An upright rectangle, by its edges.
struct Bounds {
    double left = 0;
    double top = 0;
    double right = 0;
    double bottom = 0;

    /// A rectangle of that size around the origin.
    static Bounds centred(Size size);

    double width() const { return right - left; }
    double height() const { return bottom - top; }
    Size size() const { return {width(), height()}; }
    Point center() const { return {(left + right) / 2, (top + bottom) / 2}; }
    bool isEmpty() const { return right <= left || bottom <= top; }
    /// The edges count as inside.
    bool contains(Point point) const;
    Bounds united(const Bounds& other) const;
    Bounds intersected(const Bounds& other) const;
    bool operator==(const Bounds&) const = default;
};

/// An affine map: x' = a x + c y + tx, y' = b x + d y + ty.
struct Transform {
    double a = 1;
    double b = 0;
    double c = 0;
    double d = 1;
    double tx = 0;
    double ty = 0;

    Point map(Point point) const {
        return {a * point.x + c * point.y + tx, b * point.x + d * point.y + ty};
    }
    /// The upright rectangle around the mapped corners.
    Bounds map(const Bounds& bounds) const;
    bool isInvertible() const { return a * d != b * c; }
    /// The identity when there is no inverse.
    Transform inverted() const;
    /// The map that applies `inner` first and `outer` after it.
    friend Transform operator*(const Transform& outer, const Transform& inner);
    bool operator==(const Transform&) const = default;
};

double toRadians(double degrees);
double toDegrees(double radians);

} // namespace virelle
