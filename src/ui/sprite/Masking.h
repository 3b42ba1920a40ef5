#pragma once

#include "engine/display/Group.h"

namespace virelle {

struct MaskPlacement {
    double x = 0;
    double y = 0;
    /// For the app's standard masks, whose pictures count as 554 units square.
    std::optional<double> width;
    std::optional<double> height;
};

/// Shows an object only through a picture.
void setMask(DisplayObject& object, Picture mask, const MaskPlacement& placement = {});

/// A group whose children show only in a resizable rectangle about its origin.
class ZelContainer : public Group {
public:
    explicit ZelContainer(Size size);

    void setWidth(double clipWidth);
    void setHeight(double clipHeight);
};

} // namespace virelle
