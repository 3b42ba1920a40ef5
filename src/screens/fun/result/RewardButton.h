#pragma once

#include "ui/button/ActionZoomButton.h"

namespace virelle {

/// A button of the reward pages: an icon beside a label, on gold when it is the one to press.
class RewardButton : public ActionZoomButton {
public:
    struct Options {
        std::string label;
        /// An atlas frame; empty for none.
        std::string icon;
        Size size;
        bool isPrimary = false;
        double x = 0;
        double y = 0;
    };

    explicit RewardButton(const Options& options);
};

} // namespace virelle
