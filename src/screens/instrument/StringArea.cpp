/*
 * Draws one wedge with a picture chosen by its sector, starting dim; lighting it changes nothing
 * but its opacity.
 */
#include "screens/instrument/StringArea.h"

#include <array>

namespace virelle {

namespace {

constexpr std::array wedges{"cycle_orange.png", "cycle_green.png", "cycle_cyan.png",
                            "cycle_puper.png"};
constexpr double dimAlpha = 0.2;

} // namespace

// A sector past the last picture makes `at` throw.
StringArea::StringArea(std::size_t sector)
    : Sprite(Options{.name = wedges.at(sector), .anchorX = 0, .anchorY = 1}) {
    setActive(false);
}

void StringArea::setActive(bool isActive) {
    alpha = isActive ? 1 : dimAlpha;
}

} // namespace virelle
