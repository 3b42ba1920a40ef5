/*
 * Walks the steps of a display list and turns what shows of them into stamps with bounds, a clip,
 * an opacity and a content. The overloads for images, shapes and texts map their geometry to
 * pixels, ask prepare whether anything would show, and end in add, which completes the stamp that
 * prepare began. An upright clip narrows the shared m_area while its steps are painted. Masks,
 * unfinished wipes and turned clips render their steps into a layer through a nested canvas, and
 * blit that layer as a single stamp.
 */
#include "engine/graphics/private/Canvas.h"

#include "engine/graphics/private/Outlines.h"
#include "engine/graphics/private/QtGeometry.h"

#include <QPainter>

#include <cmath>

namespace virelle {

namespace {

// About half of one step of an 8-bit alpha, below which a stamp would round to nothing.
constexpr double faintestAlpha = 1.0 / 512;
/// A shape or a text of more pixels a side than this is painted from its outline each time.
constexpr int largestRaster = 2560;
/// A margin that is magnified more than this would show as a blur.
constexpr double largestMarginScale = 3;
/// How far glyphs may reach out of their lines, in ems.
constexpr double glyphOverhang = 0.25;

// True for the steps that a later End closes. Each of them needs a paint overload that also takes
// the steps inside.
template <typename Step>
constexpr bool opensScope =
    std::is_same_v<Step, draw::BeginClip> || std::is_same_v<Step, draw::BeginMask> ||
    std::is_same_v<Step, draw::BeginWipe>;

/// The steps before the End that closes the scope in which they start.
Canvas::Steps scopeOf(Canvas::Steps steps) {
    // Counts the scope that is already open. For the steps clip, image, End, End the depth goes 2,
    // 2, 1, 0, so the first three are answered, and the End that closes the outer scope is left
    // out.
    int depth = 1;
    for (std::size_t index = 0; index < steps.size(); ++index) {
        const auto& what = steps[index].what;
        depth += std::visit([]<typename Step>(const Step&) { return opensScope<Step>; }, what);
        depth -= std::holds_alternative<draw::End>(what);
        if (depth == 0)
            return steps.first(index);
    }
    // A scope that no End closes reaches to the end of the list.
    return steps;
}

// The lengths of the mapped unit vectors, so that turning does not count: a scale of 2 turned by
// 90 degrees has m11 = 0 and m12 = 2, and still gives 2.
QSizeF scaleOf(const QTransform& map) {
    return {std::hypot(map.m11(), map.m12()), std::hypot(map.m21(), map.m22())};
}

/// The next scale up among a few to the octave, so that a zooming object needs few rasters.
double rasterScale(double scale, double stepsPerOctave) {
    constexpr double tolerance = 0.01;
    // At four steps to the octave, a scale of 1.5 has 0.585 * 4 = 2.34, which goes up to 3 and
    // gives 2^0.75, about 1.68. The tolerance keeps a scale that is a hair above a step on that
    // step, and the lower limit keeps the logarithm of zero away.
    const double step = std::ceil(std::log2(std::max(scale, 1e-3)) * stepsPerOctave - tolerance);
    return std::exp2(step / stepsPerOctave);
}

/// Shrinking by much in one bilinear step skips pixels, and the picture then sparkles as it moves.
int shrunkLength(int sourcePixels, double shownPixels) {
    // Never enlarges. 1000 pixels shown on 300 go up from 0.3 to the step 2^(-5/3), about 0.315,
    // and so become 315. Callers check isShowable first, so that the source has pixels to divide
    // by.
    const double scale = std::min(1.0, rasterScale(shownPixels / sourcePixels, 3));
    return std::max(1, qRound(sourcePixels * scale));
}

RasterCache::PictureForm formOf(const Picture& picture, QSizeF size, const QTransform& toPixels) {
    const QSize source = toQt(picture.source).toAlignedRect().size();
    const QSizeF scale = scaleOf(toPixels);
    const QSizeF shown(std::abs(size.width()) * scale.width(),
                       std::abs(size.height()) * scale.height());
    RasterCache::PictureForm form{.size = {shrunkLength(source.width(), shown.width()),
                                           shrunkLength(source.height(), shown.height())}};
    // An upright picture needs no smooth edge. For a turned one each direction is decided by
    // itself: 100 by 100 pixels shown at 400 by 200 fail the test in width and pass it in height.
    if (!isUpright(toPixels))
        form.margin = {shown.width() <= largestMarginScale * source.width(),
                       shown.height() <= largestMarginScale * source.height()};
    return form;
}

/// Where the raster of a picture belongs, when the whole picture belongs in `rect`.
QRectF placeOf(const QImage& raster, const RasterCache::PictureForm& form, const QRectF& rect) {
    // One pixel of the form covers dx by dy of `rect`, and the raster's offset counts such pixels
    // from the picture's corner. With 100 pixels on a width of 200, an offset of -1 starts 2 units
    // left of `rect`.
    const double dx = rect.width() / form.size.width();
    const double dy = rect.height() / form.size.height();
    return {rect.left() + dx * raster.offset().x(), rect.top() + dy * raster.offset().y(),
            dx * raster.width(), dy * raster.height()};
}

/// With room for the rounding of a painter.
QRect pixelsAround(const QRectF& rect) {
    return rect.toAlignedRect().adjusted(-1, -1, 1, 1);
}

/// Nothing when the raster would be too large to keep.
std::optional<RasterCache::Grid> gridFor(const QRectF& bounds, const QTransform& toPixels) {
    const QSizeF shown = scaleOf(toPixels);
    // Rounding up means that a raster is shrunk rather than magnified, and four steps to the
    // octave keep it at most about 19 percent too long.
    const QSizeF scale(rasterScale(shown.width(), 4), rasterScale(shown.height(), 4));
    const QRectF area = QTransform::fromScale(scale.width(), scale.height()).mapRect(bounds);
    if (std::max(area.width(), area.height()) > largestRaster)
        return std::nullopt;
    return RasterCache::Grid{scale, pixelsAround(area)};
}

// Normalized first, because a margin would shrink a rectangle of negative width instead of growing
// it.
QRectF grown(const QRectF& rect, double margin) {
    return rect.normalized().adjusted(-margin, -margin, margin, margin);
}

QImage transparentImage(QSize size) {
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    return image;
}

QTransform intoLayerAt(const QRect& area) {
    return QTransform::fromTranslate(-area.left(), -area.top());
}

/// For a small image, changing the filter costs more than it saves.
bool isLarge(const QImage& image) {
    return image.width() * image.height() > 512 * 512;
}

bool isShowable(const Picture& picture) {
    return picture.bitmap && !picture.source.isEmpty();
}

} // namespace

Stamps Canvas::stampsOf(Steps steps, RasterCache& cache, const QTransform& view,
                        const QRect& area) {
    Canvas canvas(cache, view, area);
    // An estimate: a line may give a stamp for each of its stretches, and a step that does not
    // show gives none.
    canvas.m_stamps.reserve(steps.size());
    canvas.paint(steps);
    return std::move(canvas.m_stamps);
}

Canvas::Canvas(RasterCache& cache, const QTransform& view, const QRect& area)
    : m_cache(cache), m_view(view), m_area(area) {}

void Canvas::paint(Steps steps) {
    for (std::size_t index = 0; index < steps.size(); ++index) {
        const DrawState& state = steps[index].state;
        const auto paintStep = [&]<typename Step>(const Step& step) {
            if constexpr (opensScope<Step>) {
                // The overload for the opening step paints what is inside, so the loop must skip
                // it. A clip at 2 with three steps inside moves the index to 5, and the loop goes
                // on at 6 with the End, which paints nothing.
                const Steps inside = scopeOf(steps.subspan(index + 1));
                paint(step, state, inside);
                index += inside.size();
            } else {
                paint(step, state);
            }
        };
        std::visit(paintStep, steps[index].what);
    }
}

void Canvas::paint(const draw::Image& image, const DrawState& state) {
    const QTransform toPixels = toPixelsOf(state);
    const QRectF rect = toQt(image.bounds);
    if (!isShowable(image.picture) || !prepare(state, image.tint.alpha, toPixels.mapRect(rect)))
        return;
    auto form = formOf(image.picture, rect.size(), toPixels);
    // Only the colour of the tint goes into the raster. Its alpha went to prepare, so a fading
    // picture keeps using one raster.
    form.tint = toQt(image.tint).rgb();
    // A backdrop is scaled once, so that it need not be filtered in every frame.
    if (isUpright(toPixels) && toPixels.mapRect(rect).size().toSize() == m_area.size())
        form.size = m_area.size();
    const QImage raster = m_cache.picture(image.picture, form);
    // A filter without an effect is dropped here, since paintFiltered takes the effect of a filter
    // for granted.
    const bool isFiltered = image.filter && image.filter->effect;
    blit(raster, placeOf(raster, form, rect), toPixels, isFiltered ? image.filter : std::nullopt);
}

void Canvas::paint(const draw::Shape& shape, const DrawState& state) {
    const QTransform toPixels = toPixelsOf(state);
    // The stroke is centred on the outline, so half of it lies outside the bounds.
    const QRectF rect = grown(toQt(shape.bounds), shape.stroke.width / 2);
    const bool hasStroke = shape.stroke.width > 0;
    // One raster serves a plain fill at every alpha.
    const bool isPlain = !hasStroke && !shape.gradient;
    if (!prepare(state, isPlain ? shape.fill.alpha : 1, toPixels.mapRect(rect)))
        return;
    // The stamp's opacity already holds the alpha of a plain fill. Left in the shape as well, it
    // would count twice, and 0.5 would show as 0.25.
    draw::Shape shown = shape;
    if (isPlain)
        shown.fill.alpha = 1;

    // An upright rectangle without a stroke has no edge to smooth and becomes a fill of whole
    // pixels. Anything else comes from a cached raster, or is stamped as an outline when gridFor
    // finds the raster too large.
    if (isUpright(toPixels) && !hasStroke && shape.cornerRadius <= 0) {
        fillUpright(shown, toPixels);
    } else if (const auto grid = gridFor(rect, toPixels)) {
        blit(m_cache.shape(shown, *grid), *grid, toPixels);
    } else {
        add(Stamp::Outline{toPixels, shown}, pixelsAround(toPixels.mapRect(rect) & m_area));
    }
}

/// Each stretch is a thin turned bar, whose raster is far smaller than one of the whole line.
void Canvas::paint(const draw::Line& line, const DrawState& state) {
    const double half = line.stroke.width / 2;
    // From three points on, each stretch reaches half a stroke beyond both ends and is rounded
    // there, so that neighbours meet in a round joint. A line of two points ends squarely at its
    // points.
    const double joint = line.points.size() > 2 ? half : 0;
    for (std::size_t index = 1; index < line.points.size(); ++index) {
        const Point from = line.points[index - 1];
        const Point step = line.points[index] - from;
        const double length = step.length();
        // Equal neighbours have no direction, and the division below would fail.
        if (length == 0)
            continue;
        const Point along = step * (1 / length);
        DrawState turned = state;
        // Local x runs along the stretch and y across it, with `from` as the origin. From (10, 10)
        // to (10, 30) `along` is (0, 1), and the bar's end (20, 0) lands on (10, 30).
        turned.transform =
            state.transform * Transform{along.x, along.y, -along.y, along.x, from.x, from.y};
        paint(draw::Shape{.bounds = {-joint, -half, length + joint, half},
                          .cornerRadius = joint,
                          .fill = line.stroke.color},
              turned);
    }
}

void Canvas::paint(const draw::Text& text, const DrawState& state) {
    const TextLayout& layout = *text.layout;
    const QTransform toPixels = toPixelsOf(state).translate(text.topLeft.x, text.topLeft.y);
    const QRectF rect = grown({0, 0, layout.size().width, layout.size().height},
                              glyphOverhang * layout.style().fontSize);
    if (layout.text().empty() || !prepare(state, text.color.alpha, toPixels.mapRect(rect)))
        return;
    const Color color = text.color.withAlpha(1);
    if (const auto grid = gridFor(rect, toPixels)) {
        blit(m_cache.text(layout, color, *grid), *grid, toPixels);
    } else {
        // Glyphs cannot be painted by several threads, so a stamp gets their pixels.
        const QRect area = (toPixels.mapRect(rect) & m_area).toAlignedRect();
        QImage layer = transparentImage(area.size());
        QPainter painter(&layer);
        // Goes on from device pixels into the layer, so the finished layer needs no further
        // transform in blit.
        painter.setTransform(toPixels * intoLayerAt(area));
        paintOutline(painter, layout, color);
        painter.end();
        blit(layer, area, {});
    }
}

void Canvas::paint(const draw::BeginClip& clip, const DrawState& state, Steps inside) {
    const QTransform toPixels = toPixelsOf(state);
    const QRectF rect = toQt(clip.bounds);
    // Only an upright clip can be kept as a rectangle of pixels. A turned one goes through a
    // stencil with smooth edges.
    if (!isUpright(toPixels)) {
        paintThrough(inside, state, rect,
                     [&](QPainter& stencil) { stencil.fillRect(rect, Qt::black); });
        return;
    }
    const QRectF shown = toPixels.mapRect(rect) & QRectF(m_area);
    if (snapToPixels(shown).isEmpty())
        return;
    // As `shown` was cut to the outer area, nested clips intersect. The outer area must come back
    // afterwards, or the steps behind the End would stay clipped.
    const QRect outer = std::exchange(m_area, snapToPixels(shown));
    paint(inside);
    m_area = outer;
}

void Canvas::paint(const draw::BeginMask& begin, const DrawState& state, Steps inside) {
    const Mask& mask = begin.mask;
    if (!isShowable(mask.picture))
        return;
    const QRectF rect = toQt(mask.bounds());
    paintThrough(inside, state, rect, [&](QPainter& stencil) {
        // The stencil's transform already leads from the mask's coordinates to pixels, so the form
        // fits the size at which the mask is shown.
        auto form = formOf(mask.picture, rect.size(), stencil.transform());
        form.isMask = true;
        const QImage raster = m_cache.picture(mask.picture, form);
        stencil.drawImage(placeOf(raster, form, rect), raster);
    });
}

void Canvas::paint(const draw::BeginWipe& begin, const DrawState& state, Steps inside) {
    // A finished wipe hides nothing and saves the layer; one that has not begun shows nothing.
    if (begin.wipe.progress >= 1)
        return paint(inside);
    if (begin.wipe.progress <= 0)
        return;
    // Half the diagonal, so that the disc reaches the corners: bounds of 30 by 40 get a radius of
    // 25.
    const double radius = std::hypot(begin.bounds.width(), begin.bounds.height()) / 2;
    const Point center = begin.bounds.center();
    const QRectF disc = grown({center.x, center.y, 0, 0}, radius);
    // A start angle of 0 is at twelve o'clock, and progress runs clockwise, hence the negative
    // span: a quarter from there starts at 16 * 90 = 1440 and spans -1440.
    paintThrough(inside, state, disc, [&](QPainter& stencil) {
        // Qt counts sixteenths of a degree, anticlockwise from three o'clock.
        stencil.drawPie(disc, qRound(16 * (90 - begin.wipe.startAngle)),
                        qRound(-16 * 360 * begin.wipe.progress));
    });
}

void Canvas::paintThrough(Steps steps, const DrawState& state, const QRectF& bounds,
                          const std::function<void(QPainter&)>& paintStencil) {
    // Both images below cover just the visible part of the bounds.
    const QRect area = (toPixelsOf(state).mapRect(bounds) & QRectF(m_area)).toAlignedRect();
    // The steps carry their own alpha.
    if (steps.empty() || !prepare({.blendMode = state.blendMode}, 1, area))
        return;
    const QTransform toLayer = intoLayerAt(area);

    QImage stencil = transparentImage(area.size());
    QPainter painter(&stencil);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    painter.setTransform(toPixelsOf(state) * toLayer);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::black);
    paintStencil(painter);
    painter.end();

    QImage layer = transparentImage(area.size());
    painter.begin(&layer);
    // The nested canvas has an m_next of its own, so the stamp that prepare began above is still
    // intact when blit completes it.
    paintStamps(painter, stampsOf(steps, m_cache, m_view * toLayer, layer.rect()), layer.rect());
    // Whatever clip, transform and opacity the stamps have left must go, so that the stencil
    // covers the layer pixel for pixel.
    painter.setClipping(false);
    painter.resetTransform();
    painter.setOpacity(1);
    // Multiplies the layer by the stencil's alpha: a pixel that is half covered keeps half, and
    // one outside the stencil becomes transparent.
    painter.setCompositionMode(QPainter::CompositionMode_DestinationIn);
    painter.drawImage(0, 0, stencil);
    painter.end();

    blit(layer, area, {});
}

void Canvas::fillUpright(const draw::Shape& shape, const QTransform& toPixels) {
    const QRectF exact = toPixels.mapRect(toQt(shape.bounds)) & QRectF(m_area);
    QRect rect = snapToPixels(exact);
    // A hairline must not vanish between two pixels.
    rect.setSize(rect.size().expandedTo({1, 1}));
    // The rectangle is in device pixels, but a gradient is laid out in the shape's coordinates, so
    // its brush has to carry the mapping.
    QBrush brush = brushOf(shape);
    if (shape.gradient)
        brush.setTransform(toPixels);
    add(Stamp::Fill{brush}, rect);
}

void Canvas::blit(const QImage& image, const QRectF& target, const QTransform& toPixels,
                  std::optional<Filter> filter) {
    // Leads from the image's pixels to the target and on to the device. For an image 100 wide and
    // a target 50 wide that starts at 10, pixel 40 goes to 30.
    QTransform map = QTransform(target.width() / image.width(), 0, 0,
                                target.height() / image.height(), target.left(), target.top()) *
                     toPixels;
    constexpr double tolerance = 1e-4;
    // Pixel for pixel, it stays sharp only on the grid.
    const bool isPixelForPixel =
        isUpright(map) && std::abs(std::abs(map.m11()) - 1) + std::abs(map.m22() - 1) < tolerance;
    // A picture mirrored left to right, with m11 = -1, counts as well. Its move is rounded to
    // whole pixels, so (10.4, 20.6) becomes (10, 21).
    if (isPixelForPixel) {
        map = mirroringOf(map) *
              QTransform::fromTranslate(std::floor(map.dx() + 0.5), std::floor(map.dy() + 0.5));
    }
    add(Stamp::Raster{.map = map,
                      .isSmooth = !isPixelForPixel || !isLarge(image),
                      .image = image,
                      .filter = std::move(filter)},
        pixelsAround(map.mapRect(QRectF(image.rect())) & m_area));
}

void Canvas::blit(const QImage& image, const RasterCache::Grid& grid, const QTransform& toPixels) {
    // The grid's area counts raster pixels, so it is scaled back first: at a scale of 2, a raster
    // pixel at 200 stands for 100 in the shape's units.
    blit(image, grid.area,
         QTransform::fromScale(1 / grid.scale.width(), 1 / grid.scale.height()) * toPixels);
}

bool Canvas::prepare(const DrawState& state, double alpha, const QRectF& pixelBounds) {
    const double opacity = state.alpha * alpha;
    // One test serves for all, as a sum with an infinite or NaN part is not finite either.
    const bool isFinite = std::isfinite(pixelBounds.right() + pixelBounds.bottom());
    if (opacity < faintestAlpha || !isFinite || !pixelBounds.intersects(m_area))
        return false;
    // Bounds and content are still open. A call that answers true must be followed by one add
    // before the next prepare overwrites this.
    m_next = {.clip = m_area, .opacity = opacity, .blendMode = state.blendMode};
    return true;
}

void Canvas::add(decltype(Stamp::what) what, const QRect& bounds) {
    m_next.bounds = bounds & m_area;
    m_next.what = std::move(what);
    // Leaves m_next moved from, so another add needs another prepare.
    m_stamps.push_back(std::move(m_next));
}

QTransform Canvas::toPixelsOf(const DrawState& state) const {
    // Qt applies the left factor first: the step's own transform, then the view.
    return toQt(state.transform) * m_view;
}

} // namespace virelle
