/*
 * Names the image files for each string's notes and hints, so that a string number alone picks the
 * colour.
 */
#pragma once

#include <array>
#include <string>

namespace virelle {

/// The frames of a prototype note, by string from the highest.
struct NoteSpriteSet {
    // For notes shorter than 800 ms; longer ones are put together from the next three.
    std::string shortNote;
    std::string bottom;
    std::string body;
    std::string top;
    std::string hint;
    std::string string;
};

// Indexed directly by string number, so the order matters and the index must be 0 to 3.
inline const std::array<NoteSpriteSet, 4> noteSprites{{
    {"note_violet_ellipse.png", "note_violet_ellipse_bottom.png", "note_violet_ellipse_body.png",
     "note_violet_ellipse_top.png", "hint_violet.png", "strings_violet.png"},
    {"note_cyan_ellipse.png", "note_cyan_ellipse_bottom.png", "note_cyan_ellipse_body.png",
     "note_cyan_ellipse_top.png", "hint_cyan.png", "strings_cyan.png"},
    {"note_green_ellipse.png", "note_green_ellipse_bottom.png", "note_green_ellipse_body.png",
     "note_green_ellipse_top.png", "hint_green.png", "strings_green.png"},
    {"note_orange_ellipse.png", "note_orange_ellipse_bottom.png", "note_orenge_ellipse_body.png",
     "note_orange_ellipse_top.png", "hint_orange.png", "strings_orange.png"},
}};

} // namespace virelle
