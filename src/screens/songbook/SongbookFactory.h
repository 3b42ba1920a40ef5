#pragma once

#include "screens/songbook/SongbookLayout.h"

namespace virelle {

/// Adds the layout that suits the device: the only place where phone and tablet part ways.
SongbookLayout& addSongbookLayout(Group& parent, const SongbookLayout::Context& context);

} // namespace virelle
