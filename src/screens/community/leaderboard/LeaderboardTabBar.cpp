/*
 * Works out the tab width and the font sizes before the TabBar part is built, since that takes its
 * options whole. withEqualTabs changes its own copy of them.
 */
#include "screens/community/leaderboard/LeaderboardTabBar.h"

#include "core/Device.h"
#include "engine/display/Text.h"

#include <algorithm>

namespace virelle {

namespace {

constexpr double labelShareOfTab = 0.88;
/// A label that would have to shrink further wraps instead.
constexpr double smallestLabelScale = 0.68;

double fittingFontSize(const Text::Options& label, double tabWidth) {
    // In a tab 100 wide, a label 110 wide gets 88 / 110 = 0.8 of its size, and one 200 wide stops
    // at 0.68. Counting the width as at least 1 keeps an empty label from dividing by zero.
    const double scale = labelShareOfTab * tabWidth / std::max(Text(label).width(), 1.0);
    return label.fontSize * std::clamp(scale, smallestLabelScale, 1.0);
}

TabBar::Options withEqualTabs(TabBar::Options options) {
    const double tabWidth = options.width / static_cast<double>(options.buttons.size());
    options.buttonWidth = tabWidth;
    for (TabButton& button : options.buttons) {
        const double size = button.fontSize.value_or(options.fontSize.value_or(16 * dp));
        button.fontSize = fittingFontSize(
            {.text = button.label, .font = button.font.value_or(options.font), .fontSize = size},
            tabWidth);
    }
    return options;
}

} // namespace

LeaderboardTabBar::LeaderboardTabBar(const Options& options) : TabBar(withEqualTabs(options)) {}

} // namespace virelle
