/*
 * Turns the card's names into a strip of tabs and draws a line beneath it. The strip's options are
 * put together first and passed to the tab bar whole; later changes of focus go straight through
 * to it, along with the slide.
 */
#include "screens/community/leaderboard/LeaderboardTopBarPhone.h"

#include "core/Device.h"
#include "core/language/Localizer.h"
#include "engine/display/Rectangle.h"
#include "screens/community/leaderboard/LeaderboardTabBar.h"
#include "ui/Palette.h"

namespace virelle {

namespace {

TabBar::Options stripOptions(const Localizer& localizer,
                             const LeaderboardTopBarPhone::Options& bar) {
    TabBar::Options strip{.width = bar.width,
                          .height = bar.height,
                          .font = Font::SystemBold,
                          .fontSize = 14 * mdp,
                          .labelColor = {.normal = palette::body, .selected = palette::blue},
                          .indicatorColor = palette::blue};
    // Tabs keep the order of the names, so the index that setTabFocus takes is a position in that
    // list.
    for (const std::string& name : bar.names)
        strip.buttons.push_back({.label = localizer.toUpperCase(name)});
    return strip;
}

} // namespace

LeaderboardTopBarPhone::LeaderboardTopBarPhone(const Localizer& localizer, const Options& options)
    : m_tabBar(add<LeaderboardTabBar>(stripOptions(localizer, options))) {
    // Hangs from the strip's lower edge, so it reaches one unit beyond the height given in the
    // options.
    add<Rectangle>({.y = options.height,
                    .width = options.width,
                    .height = 1,
                    .anchorX = 0,
                    .anchorY = 0,
                    .color = Color::black(0.15)});
}

void LeaderboardTopBarPhone::setTabFocus(std::size_t index, const std::optional<Slide>& slide) {
    m_tabBar.setSelected(index, slide);
}

} // namespace virelle
