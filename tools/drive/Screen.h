#pragma once

#include "engine/graphics/Geometry.h"

#include <optional>
#include <string>
#include <vector>

namespace virelle {

struct DisplayList;

/// An image or a text that is drawn.
struct SeenObject {
    enum class Kind { Image, Text };

    Kind kind = Kind::Image;
    /// The frame's name or the file's base name, or the text itself.
    std::string label;
    Bounds box;
    /// The part of the box that is neither clipped nor off screen.
    Bounds shownBox;

    bool operator==(const SeenObject&) const = default;
};

/// What a player sees at one moment.
struct Screen {
    std::string scene;
    std::optional<std::string> overlay;
    /// The class names of the open popups, topmost last.
    std::vector<std::string> popups;
    Size size;
    /// Bottom first.
    std::vector<SeenObject> objects;

    /// Those with that image name or text, bottom first.
    std::vector<SeenObject> all(const std::string& label) const;
    std::vector<std::string> texts() const;
};

/// The images and texts of a list that show on a screen of that size.
std::vector<SeenObject> objectsSeenIn(const DisplayList& list, Size screen);

} // namespace virelle
