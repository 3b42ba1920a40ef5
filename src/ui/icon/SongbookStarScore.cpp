/*
 * Lays out three small stars around a middle one at x = 0 and shows a count by switching each
 * between a full and an empty picture.
 */
#include "ui/icon/SongbookStarScore.h"

#include "ui/Palette.h"
#include "ui/icon/IconSprite.h"

namespace virelle {

SongbookStarScore::SongbookStarScore() {
    const double spacing = 20 * dp;
    for (int side = -1; side <= 1; ++side) {
        auto& star = add<Widget>(Widget::NoTouch);
        star.addDisplayStates({{"full", iconSprite("star_small_full.png", palette::gold)},
                               {"empty", iconSprite("star_small_empty.png", palette::gold)}});
        star.x = side * spacing;
        m_listStars[side + 1] = &star;
    }
    setStar(0);
}

void SongbookStarScore::setStar(double stars) {
    // A star is full only when the count reaches its number, so 2.5 fills two.
    for (std::size_t index = 0; index < m_listStars.size(); ++index)
        m_listStars[index]->setDisplayState(index + 1 <= stars ? "full" : "empty");
}

} // namespace virelle
