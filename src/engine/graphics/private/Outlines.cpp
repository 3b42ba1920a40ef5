/*
 * Turns shapes and laid-out texts into calls on a QPainter. The brush of a shape is built in the
 * same coordinates as its bounds, so the painter's transform moves fill and outline together. Both
 * painting functions save and restore the painter, so their pen, brush, clip and scale end with
 * them.
 */
#include "engine/graphics/private/Outlines.h"

#include "engine/graphics/private/Glyphs.h"
#include "engine/graphics/private/QtGeometry.h"

#include <QPainter>

namespace virelle {

QBrush brushOf(const draw::Shape& shape) {
    if (!shape.gradient)
        return toQt(shape.fill);
    const QRectF rect = toQt(shape.bounds);
    if (const auto& axis = shape.gradient->axis) {
        // The ends of the axis are shares of the bounds: with a left edge of 10 and a width of
        // 200, a share of 0.25 lies at 60.
        const auto at = [&rect](Point share) {
            return QPointF(rect.left() + share.x * rect.width(),
                           rect.top() + share.y * rect.height());
        };
        QLinearGradient gradient(at(axis->from), at(axis->to));
        gradient.setColorAt(0, toQt(shape.gradient->from));
        gradient.setColorAt(1, toQt(shape.gradient->to));
        return gradient;
    }
    using enum Gradient::Direction;
    const auto direction = shape.gradient->direction;
    const bool isVertical = direction == Down || direction == Up;
    // The line itself runs down or to the right, so Up and Left swap the colour stops instead.
    const bool isReversed = direction == Up || direction == Left;
    QLinearGradient gradient(rect.topLeft(), isVertical ? rect.bottomLeft() : rect.topRight());
    gradient.setColorAt(isReversed ? 1 : 0, toQt(shape.gradient->from));
    gradient.setColorAt(isReversed ? 0 : 1, toQt(shape.gradient->to));
    return gradient;
}

void paintOutline(QPainter& painter, const draw::Shape& shape) {
    const QRectF rect = toQt(shape.bounds).normalized();
    // A 100 by 20 shape with a corner radius of 30 gets 10.
    const double radius = std::min({shape.cornerRadius, rect.width() / 2, rect.height() / 2});
    const QPen pen(toQt(shape.stroke.color), shape.stroke.width, Qt::SolidLine, Qt::FlatCap,
                   Qt::MiterJoin);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    // Qt draws a pen of width 0 as a hairline, so a shape without a stroke needs no pen at all.
    painter.setPen(shape.stroke.width > 0 ? pen : Qt::NoPen);
    painter.setBrush(brushOf(shape));
    painter.drawRoundedRect(rect, radius, radius);
    painter.restore();
}

void paintOutline(QPainter& painter, const TextLayout& layout, const Color& color) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    // Comes before the scaling, because the layout's size is in content units and not in those of
    // the glyphs.
    if (layout.style().height > 0)
        painter.setClipRect(QRectF(0, 0, layout.size().width, layout.size().height),
                            Qt::IntersectClip);
    painter.scale(layout.glyphs().scale, layout.glyphs().scale);
    painter.setPen(toQt(color));
    layout.glyphs().lines.draw(&painter, {});
    painter.restore();
}

} // namespace virelle
