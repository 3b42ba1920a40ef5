#pragma once

#include "ui/button/FlatButton.h"

namespace virelle {

/// An icon and a text side by side on a rippling flat button.
class IconTextFlatButton : public FlatButton {
public:
    /// Sizes left out are 24, 14, 8 and 36 dp, in the order below.
    struct Options {
        std::string sprite;
        std::optional<double> iconSize;
        std::string text;
        Font font = Font::System;
        std::optional<double> fontSize;
        Color color;
        std::optional<double> gap;
        std::optional<double> buttonHeight;
    };

    explicit IconTextFlatButton(const Options& options);
};

} // namespace virelle
