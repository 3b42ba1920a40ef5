#pragma once

#include "ui/frame/SlicedImage.h"

namespace virelle {

/// The stretchable frame of a popup, card or text box, centred on its origin.
///
///     content().add<PopupBg>({.width = 370 * dp,
///                             .height = 160 * dp,
///                             .image = "quit_dialog_bkg.png",
///                             .baseScale = 0.25 * dp / deviceScale});
class PopupBg : public SlicedImage {
public:
    struct Options {
        double width = 0;
        double height = 0;
        /// A file of "gfx/images/hd/".
        std::string image = "bg_popup.png";
        /// A frame of a loaded atlas, which takes the place of `image`.
        std::optional<std::string> frame;
        /// By default the corners are as large as on a screen 1080 pixels high.
        std::optional<double> baseScale;
        /// The share of the image's width in each side column, and of its height in the top and
        /// bottom rows. The first frame made of an image fixes them.
        double sideInset = 0.2;
        double capInset = 0.4;
        Color color;
        double x = 0;
        double y = 0;
    };

    explicit PopupBg(const Options& options);

    /// The base scale that makes the header band of "frame_popup_a.png" that high.
    static double getBaseScale(double headerHeight);
};

} // namespace virelle
