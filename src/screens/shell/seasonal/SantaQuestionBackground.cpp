#include "screens/shell/seasonal/SantaQuestionBackground.h"

#include "core/Device.h"
#include "ui/frame/RoundedBackground.h"
#include "ui/sprite/Sprite.h"

namespace virelle {

namespace {

constexpr Color bubbleGrey = Color::rgb(128, 137, 146);
// In dp.
constexpr double bubbleHeight = 40;
/// Santa is a little shorter than the body, which overlaps him by a pixel so no seam shows.
constexpr double santaShortfall = 1;
constexpr double overlap = 1;

} // namespace

SantaQuestionBackground::SantaQuestionBackground(const Options& options) {
    Group& inner = add<Group>();
    auto& santa = inner.add<Sprite>({.image = "christmas_santa_quest_bg.png",
                                     .height = bubbleHeight * dp,
                                     .color = bubbleGrey,
                                     .x = overlap,
                                     .anchorX = 1});
    const double santaWidth = santa.boundsInParent().width();
    inner.add<RoundedBackground>(
        {.width = options.width - santaWidth, .height = bubbleHeight * dp, .color = bubbleGrey});
    santa.scaleToSize({santaWidth, (bubbleHeight - santaShortfall) * dp});
    inner.setPosition({santaWidth, -santa.boundsInParent().height() / 2});
}

} // namespace virelle
