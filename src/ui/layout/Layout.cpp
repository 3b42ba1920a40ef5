/*
 * Turns a layout file into a `Layout`, filling in a default for whatever an object leaves out, so
 * a file with gaps is still read.
 */
#include "ui/layout/Layout.h"

#include "engine/io/Json.h"

#include <nlohmann/json.hpp>

namespace virelle {

namespace {

// Text that is missing or unknown gives 0, the left or top edge.
double shareOf(JsonView alignment) {
    const auto name = alignment.text();
    if (name == "center")
        return 0.5;
    return name == "right" || name == "bottom" ? 1 : 0;
}

LayoutObject readObject(JsonView object, double scale) {
    // Only lengths pass through here; anchor, rotation and alignment don't depend on the scale. An
    // X of 40 at a scale of 1.5 becomes 60.
    const auto length = [&](const char* key) { return object[key].number().value_or(0) * scale; };
    LayoutObject result{
        .type = object["type"].text().value_or(""),
        .name = object["Name"].text().value_or(""),
        .offset = {length("X"), length("Y")},
        .alignment = {shareOf(object["AlignHorizontal"]), shareOf(object["AlignVertical"])},
        .size = {length("Width"), length("Height")},
        .anchor = {object["AnchorX"].number().value_or(0.5),
                   object["AnchorY"].number().value_or(0.5)},
        .revertX = object["RevertX"].flag().value_or(false),
        .revertY = object["RevertY"].flag().value_or(false),
        .rotation = object["Rotation"].number().value_or(0),
    };
    for (const auto& [key, value] : object.members()) {
        // Keeps the text as read, so the scale has no effect on it.
        if (const auto text = value.text())
            result.fields[key] = *text;
    }
    return result;
}

} // namespace

Layout Layout::read(JsonView file, double scale) {
    Layout layout{.resolution = file["resolution"].text().value_or(""),
                  .atlases = file["atlases"].texts()};
    for (const JsonView object : file["objects"].items())
        layout.objects.push_back(readObject(object, scale));
    return layout;
}

} // namespace virelle
