#pragma once

#include "engine/display/Group.h"
#include "engine/graphics/Color.h"
#include "engine/graphics/Font.h"

namespace virelle {

/// A song's title over its author, each behind its icon, centred on the origin.
class SongCaption : public Group {
public:
    struct Options {
        std::string title;
        std::string author;
        Font font = Font::System;
        double titleSize = 0;
        double authorSize = 0;
        /// From the middle of one line to that of the other.
        double lineSpacing = 0;
        double maxWidth = 0;
        Color color;
        Color iconColor;
    };

    explicit SongCaption(const Options& options);
};

} // namespace virelle
