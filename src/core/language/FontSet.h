#pragma once

#include "core/Device.h"
#include "engine/graphics/Font.h"

namespace virelle {

/// A typeface in its two weights and three sizes, which are in content units.
struct FontSet {
    Font regular = Font::System;
    Font bold = Font::SystemBold;
    double sizeTitle = 0;
    double sizeHeader = 0;
    double sizeNormal = 0;
};

/// The decorative set, for Latin script only.
inline FontSet defaultFont() {
    return {Font::Decorative, Font::DecorativeBold, 26 * deviceScale, 22 * deviceScale,
            18 * deviceScale};
}

/// The system's set, which draws every language.
inline FontSet universalFont() {
    return {Font::System, Font::SystemBold, 28 * deviceScale, 24 * deviceScale, 20 * deviceScale};
}

} // namespace virelle
