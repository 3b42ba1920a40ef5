/*
 * Places a category label, an optional button and a search group that exists from the start. The
 * group fades in at once, but its field stays hidden until showSearchBox.
 */
#include "screens/songbook/topbar/TopBarViolinTablet.h"

#include "core/Device.h"
#include "engine/Runtime.h"
#include "engine/time/Transitions.h"
#include "engine/views/InputField.h"
#include "screens/songbook/SongbookStyle.h"
#include "screens/songbook/topbar/SearchGroup.h"
#include "ui/layout/Align.h"

namespace virelle {

TopBarViolinTablet::TopBarViolinTablet(Ui& ui, const Options& options)
    : TopBarViolin(ui, {options.width, options.height}),
      m_catLabel(add<Text>({.font = Font::SystemBold,
                            .fontSize = 18 * dp,
                            .x = songbookStyle::textLeft * dp,
                            .y = options.height / 2,
                            .anchorX = 0,
                            .width = 200 * dp})) {
    double rightMargin = 100 * dp;
    if (options.actionButton) {
        DisplayObject& button = options.actionButton.addTo(*this);
        button.y = options.height / 2;
        alignInParent(button, {.right = options.width});
        rightMargin = button.boundsInParent().width() + 20 * dp;
    }
    // A bar 1000 wide with padding 300, no button and dp at 1 gives a group 600 wide; a button 50
    // wide leaves 630.
    const double left = options.searchGroupPadding;
    auto& group = createSearchGroup(left, options.width - left - rightMargin, true);
    transitions().to(group, {.alpha = 1, .time = fadeTime});
}

void TopBarViolinTablet::setCategoryLabel(std::string text) {
    m_catLabel.setText(std::move(text));
}

void TopBarViolinTablet::showSearchBox() {
    searchGroup()->field().isVisible = true;
}

void TopBarViolinTablet::hideSearchBox() {
    // Hides only the field; unlike the base version, it neither resets the text nor emits a
    // signal.
    searchGroup()->field().isVisible = false;
}

} // namespace virelle
