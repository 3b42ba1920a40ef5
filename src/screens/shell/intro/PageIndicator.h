#pragma once

#include "engine/display/Group.h"

#include <string>

namespace virelle {

/// A row of dots, one for each page, centred on its origin; the current page's dot is opaque.
class PageIndicator : public Group {
public:
    struct Options {
        /// A file of "gfx/images/hd/".
        std::string imageSrc;
        int numberPage = 0;
        /// From one dot's centre to the next.
        double gap = 0;
        double pointerSize = 0;
    };

    explicit PageIndicator(const Options& options);

    /// Counts from 1. A page outside the row leaves every dot dim.
    void setIndex(int page);

private:
    std::vector<std::reference_wrapper<DisplayObject>> m_dots;
};

} // namespace virelle
