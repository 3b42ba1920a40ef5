#pragma once

#include "ui/button/FlatButton.h"

namespace virelle {

/// The leaderboard's flat button: the toolkit's, marked a little more strongly, and measured with
/// its padding on both sides of an object too.
///
///     auto& more = row.add<LeaderboardFlatButton>({.text = "MORE", .pressEffect = true});
///     more.performAction.connect(*this, [this] { showAll(); });
class LeaderboardFlatButton : public FlatButton {
public:
    struct Options {
        std::optional<std::string> text;
        Font font = Font::System;
        /// 14 dp by default.
        std::optional<double> fontSize;
        Color textColor = Color::grey(0.1);
        double labelXOffset = 0;
        double labelYOffset = 0;
        /// Shown when there is no text.
        Visual object;
        /// On each side of the label or object: 16 dp with a label, none with an object.
        std::optional<double> padding;
        /// In place of the object's width. A text button ignores it.
        std::optional<double> width;
        /// 36 dp by default.
        std::optional<double> height;
        Color backgroundColor;
        double backgroundAlpha = 0;
        Color focusedColor = themeData::buttonOverBackgroundColor;
        double pressedAlpha = 0.3;
        bool pressEffect = false;
        bool isTapDisabled = false;
        TouchListener touchEventListener;
    };

    explicit LeaderboardFlatButton(const Options& options);

    void toDefaultState(Milliseconds time = 0ms) { setNormalState(time); }
    void toFocusedState() { setFocusState(); }
    void toPressedState() { setPressedState(); }
    void toDisabledState() { setDisabledState(); }
};

} // namespace virelle
