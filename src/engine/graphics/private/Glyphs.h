#pragma once

#include "engine/graphics/TextLayout.h"

#include <QTextLayout>

namespace virelle {

/// Qt's fonts come in whole pixel sizes only, so every text is set in one size and then scaled.
struct TextLayout::Glyphs {
    QTextLayout lines;
    /// From the units of `lines` to content units.
    double scale = 1;
};

} // namespace virelle
