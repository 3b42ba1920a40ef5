#pragma once

#include "engine/display/Group.h"
#include "engine/display/Image.h"

#include <array>

namespace virelle {

/// How far the corners of a nine-slice image reach into it.
struct SliceInsets {
    double left = 0;
    double right = 0;
    double top = 0;
    double bottom = 0;
    /// Fractions of the image's size, not pixels.
    bool relative = false;
};

/// Cuts a picture of the resource folder into nine tiles and keeps them. The first insets stay.
void registerSlicedImage(const std::string& path, const SliceInsets& insets);
/// The same for a frame of a loaded atlas. Answers the name to give a SlicedImage as its path.
std::string registerSlicedFrame(const std::string& frame, const SliceInsets& insets);
void unloadSlicedImage(const std::string& path);

/// A registered image at any size, centred on its origin. The corners keep their shape, so it is
/// never smaller than they are. `setWidth`, `setHeight` and `setSize` resize it.
class SlicedImage : public Group {
public:
    struct Options {
        std::string path;
        double width = 200;
        double height = 200;
        /// The scale of the corners, on top of `resourceScale`.
        double baseScale = 1;
        double x = 0;
        double y = 0;
    };

    explicit SlicedImage(const Options& options);

    void setSize(Size size) override;
    void setFillColor(Color color);
    double getMinWidth() const;
    double getMinHeight() const;
    /// The size at which the middle tile is not stretched.
    Size getSize() const;

private:
    Size cornerSize(std::size_t tile) const;

    /// Row by row from the top left.
    std::array<Image*, 9> m_tiles{};
    double m_cornerScale;
};

} // namespace virelle
