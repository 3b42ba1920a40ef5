/*
 * Fills the screen with a rectangle in the songbook's `night` colour, sized from the screen bounds
 * when it is built.
 */
#include "screens/songbook/SongbookBackdrop.h"

#include "screens/songbook/SongbookStyle.h"
#include "ui/layout/Align.h"

namespace virelle {

SongbookBackdrop::SongbookBackdrop()
    : Rectangle({.width = screenBounds().width(),
                 .height = screenBounds().height(),
                 .anchorX = 0,
                 .anchorY = 0,
                 .color = songbookStyle::night}) {}

} // namespace virelle
