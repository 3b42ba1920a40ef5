#pragma once

#include "engine/base/Time.h"
#include "engine/graphics/Geometry.h"

#include <memory>
#include <string>
#include <vector>

namespace virelle {

/// Decoded pixels. Only the drawing code knows what is inside.
class Bitmap;

/// Something to show in an Image: a whole file, or one frame of a sheet. Cheap to copy.
struct Picture {
    /// The frame's name, or the file's base name.
    std::string name;
    std::shared_ptr<const Bitmap> bitmap;
    /// Where it lies in the bitmap, in the bitmap's own pixels.
    Bounds source;
    /// Its size at 1×, whatever the density of the bitmap.
    Size size;

    /// A part of this picture, given in 1× units from its top-left corner.
    Picture cut(std::string partName, const Bounds& part) const;
    bool operator==(const Picture&) const = default;
};

/// Pictures that a sprite shows in turn.
struct Sequence {
    std::string name;
    std::vector<Picture> frames;
    /// The length of one pass.
    Milliseconds time{0};
    /// 0 repeats without end.
    int loopCount = 0;
};

} // namespace virelle
