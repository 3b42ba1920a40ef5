/*
 * Builds a popup with a Google and a Facebook button and starts the sign-in that the player picks.
 * The constructor lays out the frame, the title, the two buttons and a divider between them. Each
 * button carries its login as an action, which a tap hands to `hide` instead of running it
 * directly. The callbacks given at construction go on to `ParseCloud` with that login.
 */
#include "online/widgets/PopupLogin.h"

#include "core/Device.h"
#include "engine/display/Circle.h"
#include "online/Online.h"
#include "online/ParseCloud.h"
#include "ui/Ui.h"
#include "ui/button/ActionZoomButton.h"
#include "ui/frame/PopupBg.h"

namespace virelle {

namespace {

// In mdp, from the centre of the frame.
constexpr Size frameSize{300, 232};
constexpr Size buttonSize{240, 46};
// Negative is above the centre, positive below.
constexpr double titleY = -82;
constexpr double dividerY = 20;
// Puts the buttons at 20 - 48 = -28 and 20 + 48 = 68. With a height of 46 they end at -5 and start
// at 45, which leaves 11 free on either side of the disc, from 6 to 34.
constexpr double buttonFromDivider = 48;
constexpr double discRadius = 14;

constexpr Color ink = Color::hex(0x2a2d3a);
constexpr Color muted = Color::hex(0x6f7482);
constexpr Color rule = Color::hex(0xe2dccd);

} // namespace

PopupLogin::PopupLogin(Online& online, Options callbacks)
    : Popup(online.ui, {.removeOnHide = true}), m_callbacks(std::move(callbacks)) {
    content().add<PopupBg>({.width = frameSize.width * mdp,
                            .height = frameSize.height * mdp,
                            .image = "quit_dialog_bkg.png",
                            .baseScale = 0.25 * mdp / deviceScale});
    content().add<Text>({.text = ui().getString(StringKey::POPUP_LOGIN_TITLE),
                         .font = Font::SystemBold,
                         .fontSize = 20 * mdp,
                         .color = ink,
                         .y = titleY * mdp,
                         .maxWidth = (frameSize.width - 32) * mdp});
    // The lambdas refer to the cloud object inside `online`, not to this local name, so `online`
    // must outlive the popup.
    ParseCloud& cloud = online.parseCloud;
    addButton("Sign In Using G+", "btnGplus.png", (dividerY - buttonFromDivider) * mdp,
              [this, &cloud] { cloud.loginGoogle(m_callbacks); });
    addDivider(dividerY * mdp);
    addButton("Facebook Connect", "btnFacebook.png", (dividerY + buttonFromDivider) * mdp,
              [this, &cloud] { cloud.loginFacebook(m_callbacks); });
    setContent();
}

bool PopupLogin::onKeyEvent() {
    hide();
    return true;
}

void PopupLogin::addButton(const std::string& label, const std::string& image, double y,
                           Action login) {
    // The icon takes a square at the button's left end, as wide as the button is high. Moving the
    // label right by half of that, 23 of 46, centres it in the space that remains.
    const double iconSide = buttonSize.height * mdp;
    auto& button = content().add<ActionZoomButton>(
        {.normal = Sprite::Options{.image = image, .width = buttonSize.width * mdp}, .y = y});
    button.setText({.text = label, .font = Font::SystemBold, .fontSize = 16 * mdp}).x =
        iconSide / 2;
    button.performAction.connect(*this, [this, login] {
        // Taps count only while `showState()` holds.
        if (showState())
            hide(login);
    });
}

// Added from back to front: the line, the disc on its middle, then the word on the disc.
void PopupLogin::addDivider(double y) {
    content().add<Rectangle>(
        {.y = y, .width = buttonSize.width * mdp, .height = 1 * mdp, .color = rule});
    content().add<Circle>({.y = y, .radius = discRadius * mdp, .color = rule});
    content().add<Text>(
        {.text = "OR", .font = Font::SystemBold, .fontSize = 11 * mdp, .color = muted, .y = y});
}

} // namespace virelle
