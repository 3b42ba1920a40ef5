/*
 * Turns a button's size and its primary flag into a pill-shaped face and a label, and hands both
 * to `ActionZoomButton`. All inner measures are shares of the height, so a button keeps its
 * proportions at any size.
 */
#include "screens/fun/result/RewardButton.h"

#include "screens/fun/result/RewardColors.h"
#include "ui/widget/IconLabel.h"

namespace virelle {

namespace {

// A corner radius of half the height makes the ends full half circles.
Rectangle::Options faceOf(const RewardButton::Options& options) {
    const Size size = options.size;
    return {.width = size.width,
            .height = size.height,
            .cornerRadius = size.height / 2,
            .gradient = options.isPrimary ? rewardColors::goldFace : rewardColors::blueFace,
            .stroke = {.width = size.height / 40,
                       .color = options.isPrimary ? Color::hex(0xfff0b8)
                                                  : rewardColors::gold.withAlpha(0.6)}};
}

Visual labelOf(const RewardButton::Options& options) {
    const double height = options.size.height;
    const Color ink = options.isPrimary ? Color::hex(0x3a2305) : rewardColors::ivory;
    // The label gives up 1.25 heights of the width, so a button must be wider than that. At 130 by
    // 34 the text may take 87.5. An icon and its gap use 0.68 heights of what is held back, which
    // leaves 0.57 for the two ends.
    IconLabel::Options label{.label = {.text = options.label,
                                       .font = Font::SystemBold,
                                       .fontSize = 0.38 * height,
                                       .color = ink,
                                       .maxWidth = options.size.width - 1.25 * height}};
    if (!options.icon.empty()) {
        label.icon = Sprite::Options{.name = options.icon, .height = 0.5 * height, .color = ink};
        label.gap = 0.18 * height;
    }
    return Visual::of<IconLabel>(label);
}

} // namespace

RewardButton::RewardButton(const Options& options)
    : ActionZoomButton(
          {.normal = faceOf(options), .label = labelOf(options), .x = options.x, .y = options.y}) {}

} // namespace virelle
