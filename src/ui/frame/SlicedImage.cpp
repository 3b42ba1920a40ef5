#include "ui/frame/SlicedImage.h"

#include "core/Device.h"
#include "engine/Runtime.h"
#include "engine/graphics/PictureLibrary.h"

#include <algorithm>
#include <cmath>

namespace virelle {

namespace {

constexpr std::size_t topLeft = 0;
constexpr std::size_t middle = 4;
constexpr std::size_t bottomRight = 8;

/// The four lines that part one axis into three.
using Cuts = std::array<double, 4>;

Bounds cell(const Cuts& columns, const Cuts& rows, std::size_t tile) {
    return {columns[tile % 3], rows[tile / 3], columns[tile % 3 + 1], rows[tile / 3 + 1]};
}

Cuts sourceCuts(double length, double before, double after, bool relative) {
    const double unit = relative ? length : 1;
    return {0, std::round(before * unit), length - std::round(after * unit), length};
}

Cuts centredCuts(double length, double before, double after) {
    const double half = std::max(length, before + after) / 2;
    return {-half, before - half, half - after, half};
}

} // namespace

namespace {

void registerSlices(const std::string& name, const Picture& whole, const SliceInsets& insets) {
    const Cuts columns = sourceCuts(whole.size.width, insets.left, insets.right, insets.relative);
    const Cuts rows = sourceCuts(whole.size.height, insets.top, insets.bottom, insets.relative);
    Sequence tiles;
    for (std::size_t tile = topLeft; tile <= bottomRight; ++tile)
        tiles.frames.push_back(whole.cut(whole.name, cell(columns, rows, tile)));
    pictures().addSprite(name, {tiles});
}

} // namespace

void registerSlicedImage(const std::string& path, const SliceInsets& insets) {
    if (!pictures().findSprite(path))
        registerSlices(path, pictures().loadResource(path), insets);
}

std::string registerSlicedFrame(const std::string& frame, const SliceInsets& insets) {
    // Apart from the frame's own name, which stands for the whole frame.
    const std::string name = frame + "#sliced";
    if (pictures().findSprite(name))
        return name;
    const auto* sprite = pictures().findSprite(frame);
    if (!sprite)
        throw std::logic_error(frame + " is no frame of a loaded atlas");
    registerSlices(name, sprite->front().frames.front(), insets);
    return name;
}

void unloadSlicedImage(const std::string& path) {
    pictures().removeSprite(path);
}

SlicedImage::SlicedImage(const Options& options)
    : m_cornerScale(options.baseScale * device().resourceScale) {
    const auto* registered = pictures().findSprite(options.path);
    if (!registered)
        throw std::logic_error(options.path + " must be registered with registerSlicedImage first");
    for (std::size_t tile = 0; tile < m_tiles.size(); ++tile)
        m_tiles[tile] = &add<Image>(registered->front().frames.at(tile));
    SlicedImage::setSize({options.width, options.height});
    setPosition({options.x, options.y});
}

void SlicedImage::setSize(Size size) {
    const Size first = cornerSize(topLeft);
    const Size last = cornerSize(bottomRight);
    const Cuts columns = centredCuts(size.width, first.width, last.width);
    const Cuts rows = centredCuts(size.height, first.height, last.height);
    for (std::size_t tile = 0; tile < m_tiles.size(); ++tile) {
        const Bounds place = cell(columns, rows, tile);
        m_tiles[tile]->setSize(place.size());
        m_tiles[tile]->setPosition(place.center());
    }
}

void SlicedImage::setFillColor(Color color) {
    for (Image* tile : m_tiles)
        tile->tint = color;
}

double SlicedImage::getMinWidth() const {
    return cornerSize(topLeft).width + cornerSize(bottomRight).width;
}

double SlicedImage::getMinHeight() const {
    return cornerSize(topLeft).height + cornerSize(bottomRight).height;
}

Size SlicedImage::getSize() const {
    const Size inner = m_tiles[middle]->picture().size;
    return {getMinWidth() + inner.width, getMinHeight() + inner.height};
}

Size SlicedImage::cornerSize(std::size_t tile) const {
    const Size size = m_tiles[tile]->picture().size;
    return {size.width * m_cornerScale, size.height * m_cornerScale};
}

} // namespace virelle
