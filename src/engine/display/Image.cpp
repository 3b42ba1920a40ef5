/*
 * Keeps a picture with the size it is shown at, and records both as one drawing step. A new
 * picture replaces any size set before.
 */
#include "engine/display/Image.h"

#include "engine/graphics/DisplayList.h"

namespace virelle {

Image::Image(Picture picture) : m_picture(std::move(picture)), m_size(m_picture.size) {}

void Image::setPicture(Picture picture) {
    m_picture = std::move(picture);
    m_size = m_picture.size;
}

void Image::recordContent(DisplayList& list, const DrawState& state) const {
    list.steps.push_back({state, draw::Image{m_picture, localBounds(), tint, filter}});
}

} // namespace virelle
