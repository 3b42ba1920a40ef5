#pragma once

#include "engine/display/Group.h"
#include "engine/display/Rectangle.h"
#include "ui/layout/Align.h"

namespace virelle::test {

/// The colours that the widgets' pictures are laid out on: a night-blue screen and ivory cards.
inline constexpr Color night = Color::hex(0x0a1027);
inline constexpr Color ivory = Color::hex(0xfffdf8);

/// A group in `parent`, covering the screen in one colour, for widgets to be laid on.
inline Group& addBackdrop(Group& parent, Color color = night) {
    Group& sheet = parent.add<Group>();
    sheet.add<Rectangle>(Rectangle::covering(screenBounds(), color));
    return sheet;
}

} // namespace virelle::test
