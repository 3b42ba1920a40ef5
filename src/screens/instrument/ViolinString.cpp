/*
 * Draws a string as a plain and a glowing sprite of equal length, both hung from the line's start
 * by their anchor, and shows one of them at a time.
 */
#include "screens/instrument/ViolinString.h"

#include "screens/instrument/StringLine.h"
#include "ui/sprite/Sprite.h"

namespace virelle {

namespace {

constexpr double glowThickness = 1.5;

} // namespace

// m_normal must be initialised first, because the glowing sprite takes its size from it.
ViolinString::ViolinString(const StringLine& line)
    : m_normal(add<Sprite>({.name = "violin_strings.png", .anchorX = 1})),
      m_active(add<Sprite>({.name = "strings_active.png",
                            .width = stringWidth(),
                            .height = glowThickness * m_normal.boundsInParent().height(),
                            .anchorX = 1})) {
    setPosition(line.start);
    rotation = line.rotation();
    setActive(false);
}

void ViolinString::setActive(bool isActive) {
    m_normal.isVisible = !isActive;
    m_active.isVisible = isActive;
}

} // namespace virelle
