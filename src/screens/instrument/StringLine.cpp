/*
 * Measures a string from its target: distance 0 gives the target, and length() the start.
 */
#include "screens/instrument/StringLine.h"

#include <cmath>

namespace virelle {

double StringLine::rotation() const {
    return toDegrees(std::atan2(start.y - target.y, start.x - target.x));
}

Point StringLine::pointAt(double distance) const {
    // Start and target must differ, as the length divides.
    return target + (start - target) * (distance / length());
}

} // namespace virelle
