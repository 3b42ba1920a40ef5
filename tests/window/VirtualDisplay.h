#pragma once

#include "engine/graphics/Color.h"
#include "engine/graphics/Geometry.h"

#include <string>

namespace virelle::test {

/// The size of the virtual display: that of a phone's screen, so its window fills it.
inline constexpr Size displaySize{1280, 720};

/// Starts an X server that lasts as long as this process, points DISPLAY at it and connects.
void useVirtualDisplay();

/// What the virtual display showed when this was made.
class DisplayDump {
public:
    DisplayDump();

    Color colorAt(Point pixel) const;

private:
    std::string m_pixels;
};

} // namespace virelle::test
