#pragma once

#include "engine/graphics/DisplayList.h"

class QBrush;
class QPainter;

namespace virelle {

/// The colour or the gradient inside a shape.
QBrush brushOf(const draw::Shape& shape);
/// Paints the shape from its outline, in the painter's present space.
void paintOutline(QPainter& painter, const draw::Shape& shape);
/// Paints the text from its glyphs, with its top-left corner at the painter's origin.
void paintOutline(QPainter& painter, const TextLayout& layout, const Color& color);

} // namespace virelle
