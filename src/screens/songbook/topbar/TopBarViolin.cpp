/*
 * Draws the band and the back button, and links an optional search group to the bar's own signals.
 * Derived bars decide when to create the group. Entering the field or calling beginSearch sets
 * m_onSearching, which turns the back button from leaving into closing the search.
 */
#include "screens/songbook/topbar/TopBarViolin.h"

#include "core/Device.h"
#include "engine/views/InputField.h"
#include "screens/songbook/SongbookStyle.h"
#include "screens/songbook/topbar/SearchGroup.h"
#include "ui/Ui.h"
#include "ui/button/BackButton.h"

namespace virelle {

TopBarViolin::TopBarViolin(Ui& ui, Size size, std::optional<double> backHeight)
    : m_ui(ui), m_size(size) {
    const auto addBand = [&](double top, double bandHeight, const Gradient& gradient) {
        add<Rectangle>({.y = top,
                        .width = size.width,
                        .height = bandHeight,
                        .anchorX = 0,
                        .anchorY = 0,
                        .gradient = gradient});
    };
    addBand(0, size.height, songbookStyle::header);
    // A shadow that hangs below the bar, outside its height.
    addBand(size.height, 3 * mdp, {Color::black(0.3), Color::transparent()});

    const double line = backHeight.value_or(size.height);
    auto& back = add<BackButton>({.height = line, .labelXOffset = 4 * dp, .y = line / 2});
    m_backButtonWidth = back.width();
    // The width is known only once the button is made; half of it puts the left edge at 0.
    back.x = m_backButtonWidth / 2;
    back.performAction.connect(*this, [this] {
        if (m_onSearching)
            hideSearchGroup();
        else
            onBackPress.emit();
    });
}

void TopBarViolin::hideSearchGroup() {
    if (!m_searchGroup)
        return;
    // Cleared before the hook and the signal, so that both see the search as closed.
    m_onSearching = false;
    resetSearchGroup(true);
    searchClosed();
    onHideSearchGroup.emit();
}

void TopBarViolin::resetSearchGroup(bool dismissKeyboard) {
    if (m_searchGroup)
        m_searchGroup->reset(dismissKeyboard);
}

SearchGroup& TopBarViolin::createSearchGroup(double left, double groupWidth, bool hasIcon) {
    auto& group = add<SearchGroup>({.width = groupWidth,
                                    .placeholder = m_ui.getString(StringKey::LABEL_SEARCH),
                                    .hasIcon = hasIcon});
    group.setPosition({left, m_size.height / 2});
    group.alpha = 0;
    // Entering the field opens the search too, without a call from the derived bar.
    group.field().began.connect(*this, [this] { beginSearch(); });
    group.edited.connect(*this, [this](const std::string& text) { searchForSong.emit(text); });
    group.cleared.connect(*this, [this] { onClearSearchBox.emit(); });
    m_searchGroup = &group;
    return group;
}

} // namespace virelle
