#pragma once

#include "engine/display/Group.h"
#include "screens/instrument/StringLine.h"

namespace virelle {

/// The violin without its strings, standing at the left of the screen and a little taller than it.
class ViolinBody : public Group {
public:
    ViolinBody();

    /// Where the strings lie on it, in the coordinates of its layer.
    StringLines stringLines() const;
};

} // namespace virelle
