#pragma once

#include "engine/display/Group.h"

namespace virelle {

/// What the select-song tutorial lays over the older songbook: a dim sheet that takes every
/// touch, with a song's play button lifted onto it at the same place and a hand pointing at it.
class SelectSongLayer : public Group {
public:
    /// `playButton` is where the row's play button stands, in the layer's parent.
    explicit SelectSongLayer(Point playButton);

    /// The one thing that answers.
    Signal<> playTapped;
};

} // namespace virelle
