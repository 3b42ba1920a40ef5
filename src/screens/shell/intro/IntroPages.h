#pragma once

#include "engine/graphics/Color.h"

#include <string>
#include <vector>

namespace virelle {

class Ui;

/// One page of the intro slides.
struct IntroPage {
    /// A file of "gfx/images/hd/".
    std::string image;
    Color bgColor;
    std::string title;
    std::vector<std::string> content;
};

/// What the intro slides show and how large, fixed when it is made: the page texts keep the
/// language of that moment and the sizes the screen of that moment, however many slide shows are
/// built from it later.
struct IntroPages {
    explicit IntroPages(const Ui& ui);

    std::vector<IntroPage> pages;
    /// The units `mdp` and `dp` as they were, in content units.
    double mdpAtLoad;
    double dpAtLoad;
    /// How far a drag must go to turn the page, without a fling.
    double dragThreshold;
};

} // namespace virelle
