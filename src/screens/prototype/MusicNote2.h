#pragma once

#include "engine/display/Group.h"
#include "screens/prototype/rules/FretCell.h"

#include <array>

namespace virelle {

class Rectangle;
class Sprite;

/// A faint grid of the prototype's 44 cells, drawn from a layout's lines and strings, that can
/// tell which cell a touch lies in. The prototype's own layouts carry their cells themselves.
class MusicNote2 : public Group {
public:
    struct Options {
        std::array<const Sprite*, FretCell::columnCount> guideLines{};
        std::array<const Sprite*, FretCell::stringCount> strings{};
    };

    explicit MusicNote2(const Options& options);

    /// The cell under the touch, if any.
    std::optional<FretCell> checkHit(const TouchEvent& event) const;

private:
    std::vector<std::pair<Rectangle*, FretCell>> m_cells;
};

} // namespace virelle
