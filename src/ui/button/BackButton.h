#pragma once

#include "ui/button/FlatButton.h"

namespace virelle {

/// The back arrow of a top bar.
class BackButton : public FlatButton {
public:
    struct Options {
        /// 60 dp by default.
        std::optional<double> height;
        /// -8 dp by default.
        std::optional<double> labelXOffset;
        double x = 0;
        double y = 0;
    };

    explicit BackButton(const Options& options);
};

} // namespace virelle
