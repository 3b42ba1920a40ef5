/*
 * Shows a rank on a badge, gold for first and blue otherwise, and answers a tap by emitting the
 * song's id.
 */
#include "ui/icon/TopHighScoreIcon.h"

#include "engine/display/Text.h"
#include "ui/Palette.h"
#include "ui/icon/IconSprite.h"

namespace virelle {

TopHighScoreIcon::TopHighScoreIcon(const Options& options) {
    const int rank = options.myRank.value_or(1);
    const Color color = rank == 1 ? palette::gold : palette::blue;
    const auto& badge = add<Sprite>(iconSprite("rank_icon.png", color));
    add<Text>({.text = std::to_string(rank),
               .fontSize = 13 * dp,
               .color = color,
               .x = 0.15 * badge.contentWidth()});
    // The id is captured by value, so the handler outlives the caller's options.
    tap.connect(*this, [this, songId = options.songId](const TapEvent&) {
        onClickIconRankNumber.emit(songId);
        return true;
    });
}

} // namespace virelle
