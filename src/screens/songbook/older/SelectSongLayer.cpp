/*
 * Builds the whole tutorial overlay in its constructor and passes a press of the lifted button on
 * as playTapped. Removing the layer afterwards is left to its owner.
 */
#include "screens/songbook/older/SelectSongLayer.h"

#include "core/Device.h"
#include "engine/display/Rectangle.h"
#include "screens/songbook/older/OlderSongRow.h"
#include "ui/button/ActionZoomButton.h"
#include "ui/layout/Align.h"

namespace virelle {

namespace {

// In dp.
constexpr double handHeight = 60;
constexpr double handDrop = 50;

} // namespace

SelectSongLayer::SelectSongLayer(Point playButton) {
    const Bounds screen = screenBounds();
    // Added first, so it lies under the button and the hand. Both handlers return true, which
    // keeps touches from the songbook below.
    auto& dim = add<Rectangle>(Rectangle::covering(screen, Color::black(0.5)));
    dim.touch.connect(*this, [](const TouchEvent&) { return true; });
    dim.tap.connect(*this, [](const TapEvent&) { return true; });

    auto& play = add<ActionZoomButton>(
        {.normal = OlderSongRow::addPlayButtonFace(*this), .x = playButton.x, .y = playButton.y});
    play.performAction.connect(*this, [this] { playTapped.emit(); });
    add<Sprite>({.name = "hand.png",
                 .height = handHeight * dp,
                 .x = playButton.x,
                 .y = playButton.y + handDrop * dp,
                 .anchorY = 0.2});
}

} // namespace virelle
