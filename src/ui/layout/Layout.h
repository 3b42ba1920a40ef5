#pragma once

#include "engine/graphics/Geometry.h"

#include <map>
#include <string>
#include <vector>

namespace virelle {

class JsonView;

/// One object of a layout file.
struct LayoutObject {
    std::string type;
    std::string name;
    /// The top-left corner, from the point of the screen that the object is aligned to.
    Point offset;
    /// That point, as shares of the screen's width and height.
    Point alignment;
    Size size;
    Point anchor;
    bool revertX = false;
    bool revertY = false;
    double rotation = 0;
    /// Every field that reads as text, a widget's properties among them.
    std::map<std::string, std::string> fields;
};

/// A screen as a layout file describes it.
struct Layout {
    std::string resolution;
    std::vector<std::string> atlases;
    std::vector<LayoutObject> objects;

    /// Offsets and sizes are multiplied by the scale.
    static Layout read(JsonView file, double scale);
};

} // namespace virelle
