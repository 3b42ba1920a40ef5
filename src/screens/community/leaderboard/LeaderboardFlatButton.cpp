/*
 * Passes its own options on to the toolkit's button, with a fixed focus strength and a padding
 * converted to the way the toolkit counts it.
 */
#include "screens/community/leaderboard/LeaderboardFlatButton.h"

namespace virelle {

namespace {

constexpr double focusedAlpha = 0.3;

FlatButton::Options asFlatButton(const LeaderboardFlatButton::Options& options) {
    // With an object, a padding of 8 on each side is handed on as 16. With text it stays 8, and an
    // unset one stays unset, which leaves the choice to the toolkit.
    std::optional<double> padding = options.padding;
    // The toolkit's button counts an object's padding once in all.
    if (padding && !options.text)
        *padding *= 2;
    return {.text = options.text,
            .object = options.object,
            .width = options.width,
            .height = options.height,
            .padding = padding,
            .labelXOffset = options.labelXOffset,
            .labelYOffset = options.labelYOffset,
            .font = options.font,
            .fontSize = options.fontSize,
            .textColor = options.textColor,
            .backgroundColor = options.backgroundColor,
            .backgroundAlpha = options.backgroundAlpha,
            .focusedColor = options.focusedColor,
            .focusedAlpha = focusedAlpha,
            .pressedAlpha = options.pressedAlpha,
            .pressEffect = options.pressEffect,
            .isTapDisabled = options.isTapDisabled};
}

} // namespace

LeaderboardFlatButton::LeaderboardFlatButton(const Options& options)
    : FlatButton(asFlatButton(options)) {
    // Not among the options passed to the base, so it is set once that is built.
    touchEventListener = options.touchEventListener;
}

} // namespace virelle
