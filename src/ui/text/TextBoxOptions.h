#pragma once

#include "engine/display/Text.h"

namespace virelle {

/// A text that is shown in less room than it may need.
struct TextBoxOptions {
    /// Of the box; by default the screen's.
    std::optional<double> width;
    std::string text;
    /// The font size; by default 32 design units.
    std::optional<double> size;
    Font font = Font::System;
    Color textColor;

    double boxWidth() const;
    /// Those of the text on one line.
    Text::Options textOptions() const;
};

} // namespace virelle
