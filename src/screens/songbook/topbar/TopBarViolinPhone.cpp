/*
 * Swaps a strip of tabs and a search field that share the same place. The search button calls
 * showHideSearchGroup, which fades the tabs out and the field in, or closes an open search.
 * Closing runs through hideSearchGroup of the base, which calls searchClosed here to fade back, so
 * the back button takes the same path.
 */
#include "screens/songbook/topbar/TopBarViolinPhone.h"

#include "core/Device.h"
#include "core/language/Localizer.h"
#include "engine/Runtime.h"
#include "engine/views/InputField.h"
#include "screens/songbook/SongbookStyle.h"
#include "screens/songbook/topbar/SearchGroup.h"
#include "ui/Ui.h"
#include "ui/button/FlatButton.h"

namespace virelle {

namespace {

constexpr double searchButtonWidth = 65;

/// The sprite is made in the bar, whose child takes it over.
Sprite& addMirrored(Group& bar, const Sprite::Options& options) {
    auto& sprite = bar.add<Sprite>(options);
    sprite.scale(-1, 1);
    return sprite;
}

} // namespace

TopBarViolinPhone::TopBarViolinPhone(Ui& ui, const Options& options)
    : TopBarViolin(ui, {options.width, options.height}), m_tabBar(createTabBar(ui, options.tabs)) {
    auto& icon = addMirrored(*this, {.name = "search_icon.png", .height = 0.55 * options.height});
    auto& search = add<FlatButton>({.object = icon,
                                    .width = searchButtonWidth * dp,
                                    .height = options.height,
                                    .padding = 0,
                                    .x = options.width - searchButtonWidth * dp / 2,
                                    .y = options.height / 2});
    search.performAction.connect(*this, [this] { showHideSearchGroup(); });
}

void TopBarViolinPhone::setTabFocus(std::size_t index, const std::optional<Slide>& slide,
                                    bool refreshContent) {
    // Selected first, so that the scroll goes to the new tab.
    m_tabBar.setSelected(index, slide, refreshContent);
    m_tabBar.showHiddenTab();
}

void TopBarViolinPhone::showHideSearchGroup() {
    if (onSearching()) {
        hideSearchGroup();
        return;
    }
    // Made at the first opening and reused later, in the same place and width as the tab bar.
    SearchGroup& group =
        searchGroup() ? *searchGroup() : createSearchGroup(backButtonWidth(), tabBarWidth(), false);
    // Set before the fade, so that a second press during it closes the search.
    beginSearch();
    // The field appears and takes the keyboard only once it has faded in; false keeps that
    // keyboard up.
    crossFade(m_tabBar, group, [&group] {
        group.field().isVisible = true;
        group.field().focus();
        group.reset(false);
    });
}

TabBar& TopBarViolinPhone::createTabBar(Ui& ui, std::vector<TabButton> tabs) {
    for (TabButton& tab : tabs) {
        // Compared before the label is put in capitals, as it may no longer match afterwards. A
        // flag the host has set stays set.
        tab.preventIndicator |= tab.label == ui.getString(StringKey::MENU_SHARED_SONG);
        tab.label = ui.localizer.toUpperCase(tab.label);
    }
    const Sprite::Options arrow{
        .name = "icon_arrow.png", .height = 12 * dp, .color = Color::white(0.6)};
    return add<TabBar>({.left = backButtonWidth(),
                        .width = tabBarWidth(),
                        .height = barSize().height,
                        .buttons = std::move(tabs),
                        .font = Font::SystemBold,
                        .fontSize = 15 * dp,
                        .labelColor = {.normal = Color::white(), .selected = songbookStyle::gold},
                        .indicatorColor = songbookStyle::gold,
                        .leftIndicator = addMirrored(*this, arrow),
                        .rightIndicator = arrow});
}

void TopBarViolinPhone::searchClosed() {
    // The base calls this only after checking that the group exists.
    searchGroup()->field().isVisible = false;
    crossFade(*searchGroup(), m_tabBar);
}

void TopBarViolinPhone::crossFade(DisplayObject& from, DisplayObject& to, Action done) {
    // Stops a fade still running the other way, which would pull the alphas back.
    transitions().cancel(from);
    transitions().cancel(to);
    transitions().to(from, {.alpha = 0, .time = fadeTime});
    transitions().to(to, {.alpha = 1, .time = fadeTime, .onComplete = std::move(done)});
}

double TopBarViolinPhone::tabBarWidth() const {
    // A bar 400 wide with a back button of 60 and dp at 1 leaves 275.
    return barSize().width - backButtonWidth() - searchButtonWidth * dp;
}

} // namespace virelle
