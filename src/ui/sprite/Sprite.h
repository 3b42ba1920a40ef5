#pragma once

#include "engine/display/Image.h"

#include <optional>
#include <string>

namespace virelle {

/// A frame of a loaded atlas, or a loose image file, fitted to the layout. With no size given it
/// is scaled by `resourceScale`; with a width or a height it keeps its proportions; with both it is
/// stretched. An unknown name throws.
///
///     group.add<Sprite>({.name = "star_white.png", .height = 20 * dp, .color = gold});
///     view.add<Sprite>({.image = "bkg.jpg", .width = screen.width, .height = screen.height});
class Sprite : public Image {
public:
    struct Options {
        /// A frame name.
        std::string name;
        /// In place of a frame: a file of "gfx/images/hd/".
        std::string image;
        std::optional<double> width;
        std::optional<double> height;
        /// In place of `resourceScale`: 1 shows the picture at its own size.
        std::optional<double> scale;
        Color color;
        double x = 0;
        double y = 0;
        double anchorX = 0.5;
        double anchorY = 0.5;
    };

    explicit Sprite(const Options& options);
    explicit Sprite(const std::string& name);
    /// Any picture, such as a downloaded one, scaled by `resourceScale`.
    explicit Sprite(Picture picture);

    /// Shows another frame at the present scale.
    void setFrame(const std::string& name);
};

/// The sequences behind a frame or animation name. Throws when no loaded atlas holds it.
const std::vector<Sequence>& spriteSequences(const std::string& name);
Picture spriteFrame(const std::string& name);
/// A file of "gfx/images/hd/".
Picture singleImage(const std::string& name);
/// Gives an image the size, colour and place that the options ask for.
void fitImage(Image& image, const Sprite::Options& options);

} // namespace virelle
