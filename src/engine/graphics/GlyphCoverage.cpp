/*
 * Searches the glyph runs of a finished layout for the index that stands for a missing character.
 * A layout without runs passes.
 */
#include "engine/graphics/GlyphCoverage.h"

#include "engine/graphics/private/Glyphs.h"

#include <QGlyphRun>

#include <algorithm>

namespace virelle {

namespace {

// Fonts keep index 0 for the glyph shown in place of a character they lack.
constexpr quint32 missingGlyph = 0;

} // namespace

bool hasEveryGlyph(const TextLayout& layout) {
    return std::ranges::none_of(layout.glyphs().lines.glyphRuns(), [](const QGlyphRun& run) {
        return run.glyphIndexes().contains(missingGlyph);
    });
}

} // namespace virelle
