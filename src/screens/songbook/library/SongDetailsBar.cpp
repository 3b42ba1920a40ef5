/*
 * Builds a title bar with a line for the author and two buttons side by side. The listen button is
 * made while the members are initialised, the author's line and SHARE afterwards in the
 * constructor's body, and the constants below place them all. A press of SHARE leaves through
 * `sharePressed`, while the listen button is handed out by reference for the caller to connect.
 */
#include "screens/songbook/library/SongDetailsBar.h"

#include "core/Device.h"
#include "music/SongRecord.h"
#include "screens/songbook/SongbookStyle.h"
#include "screens/songbook/rows/ListenButton.h"
#include "ui/button/ButtonWithFloatBackground.h"

namespace virelle {

namespace {

namespace style = songbookStyle;

// In mdp.
constexpr double barHeight = 134;
constexpr double authorTop = 44;
constexpr double authorHeight = 36;
constexpr Size buttonSize{110, 34};
constexpr double buttonGap = 10;
constexpr double buttonY = 102;

// Gives the middle of a button, as half its width is added to its left edge. Index 0 lies at
// textLeft + 55 and index 1 at textLeft + 120 + 55, before the scaling by mdp.
Point buttonPlace(int index) {
    const double left = style::textLeft + index * (buttonSize.width + buttonGap);
    return {(left + buttonSize.width / 2) * mdp, buttonY * mdp};
}

} // namespace

// `m_listen` is a reference and must be bound in the initialiser list, so `createButtonPreview`
// runs before the body and may rely on nothing that the body sets up.
SongDetailsBar::SongDetailsBar(Ui& ui, const SongRecord& song)
    : TitleBar(ui, {.title = song.title, .height = barHeight}), m_listen(createButtonPreview()) {
    addAuthor(song.author.empty() ? "Shared song" : song.author);
    createButtonShare();
}

void SongDetailsBar::addAuthor(const std::string& author) {
    add<Text>({.text = author,
               .fontSize = 14 * mdp,
               .color = Color::white(0.8),
               .x = style::textLeft * mdp,
               .y = authorTop * mdp,
               .anchorX = 0,
               .anchorY = 0,
               .width = barSize().width - 2 * style::textLeft * mdp,
               .height = authorHeight * mdp});
}

void SongDetailsBar::createButtonShare() {
    auto& share = add<ButtonWithFloatBackground>({.label = "SHARE",
                                                  .font = Font::SystemBold,
                                                  .fontSize = 14 * mdp,
                                                  .icon = "icon_share.png",
                                                  .iconHeight = 18 * mdp,
                                                  .height = buttonSize.height * mdp,
                                                  .width = buttonSize.width * mdp,
                                                  .bgColor = style::pink});
    share.setPosition(buttonPlace(0));
    share.performAction.connect(*this, [this] { sharePressed.emit(); });
}

ListenButton& SongDetailsBar::createButtonPreview() {
    add<Sprite>({.name = "setting_btn_default.png",
                 .width = buttonSize.width * mdp,
                 .height = buttonSize.height * mdp,
                 .color = style::ivory})
        .setPosition(buttonPlace(1));
    auto& listen = add<ListenButton>();
    // Track rows use this button unscaled among dp measures; the factor brings it to the mdp of
    // this bar.
    listen.setScale(mdp / dp);
    listen.setPosition(buttonPlace(1));
    return listen;
}

} // namespace virelle
