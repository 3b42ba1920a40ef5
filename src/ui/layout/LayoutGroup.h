#pragma once

#include "ui/widget/Widget.h"

namespace virelle {

/// What a layout file built, with each thing under its name.
class LayoutGroup : public Widget {
public:
    std::map<std::string, Handle<DisplayObject>> objects;
    std::map<std::string, Point> pointPlaceholders;
    std::map<std::string, Bounds> rectanglePlaceholders;
};

} // namespace virelle
