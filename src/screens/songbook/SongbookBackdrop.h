#pragma once

#include "engine/display/Rectangle.h"

namespace virelle {

/// The night behind every list of songs. It covers the screen.
class SongbookBackdrop : public Rectangle {
public:
    SongbookBackdrop();
};

} // namespace virelle
