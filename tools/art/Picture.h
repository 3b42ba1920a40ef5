#pragma once

#include <string>

namespace virelle {

/// One picture of the app, ready to be drawn.
struct Picture {
    /// What the app asks for: "btn_close.png", "bg_fun.jpg".
    std::string name;
    /// A document that refers to no other file.
    std::string svg;
};

} // namespace virelle
