/*
 * Lays out a title beside the back button and shortens it to fit the bar.
 */
#include "screens/songbook/topbar/TitleBar.h"

#include "core/Device.h"
#include "engine/display/Text.h"
#include "screens/songbook/SongbookStyle.h"
#include "ui/layout/Align.h"
#include "ui/text/CutText.h"

namespace virelle {

TitleBar::TitleBar(Ui& ui, const Options& options)
    : TopBarViolin(ui, {screenBounds().width(), options.height.value_or(lineHeight) * mdp},
                   lineHeight * mdp) {
    auto& title = add<Text>({.text = options.title,
                             .font = Font::SystemBold,
                             .fontSize = 18 * mdp,
                             .x = songbookStyle::textLeft * mdp,
                             .y = lineHeight / 2 * mdp,
                             .anchorX = 0});
    // On a bar 400 wide, with title.x at 60, a margin of 20 and mdp at 1, the title may take 320.
    cutLongStringInTextObject(title, barSize().width - title.x - options.rightMargin * mdp);
}

} // namespace virelle
