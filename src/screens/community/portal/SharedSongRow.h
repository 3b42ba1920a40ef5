#pragma once

#include "screens/songbook/rows/RowCard.h"

namespace virelle {

class Online;
struct SharedSong;

/// The card of a published song: who shared it, its title and author, and PLAY.
class SharedSongRow : public RowCard {
public:
    /// `isOwn`: the player published it themselves.
    SharedSongRow(Online& online, Size rowSize, const SharedSong& song, bool isOwn);

    Signal<> playPressed;
};

} // namespace virelle
