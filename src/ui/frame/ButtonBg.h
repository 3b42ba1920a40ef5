#pragma once

#include "engine/display/Group.h"

namespace virelle {

/// A pill of two end caps and a stretched middle, centred on its origin.
class ButtonBg : public Group {
public:
    struct Options {
        double width = 0;
        double height = 0;
        /// The left cap; the right one is its mirror image.
        std::string sprite = "btn_style_basic_a.png";
        Color color;
        std::string middleSprite = "btn_style_basic_b.png";
    };

    explicit ButtonBg(const Options& options);
};

} // namespace virelle
