#pragma once

#include "ui/widget/Widget.h"

#include <array>

namespace virelle {

/// Three small stars in a song's row.
class SongbookStarScore : public Group {
public:
    SongbookStarScore();

    /// A half star shows as empty.
    void setStar(double stars);

private:
    std::array<Widget*, 3> m_listStars{};
};

} // namespace virelle
