/*
 * Draws one of two layouts, chosen once in the constructor by whether an account is signed in:
 * avatar, name and level, or a smaller avatar with the level beneath it and a sign-in button. The
 * account is remembered in m_shown, so isOutdated can tell later that the layout no longer fits.
 * The badge does not rebuild itself; its owner replaces it, and calls reloadUserLevel when just
 * the experience may have changed.
 */
#include "screens/controls/LevelBadge.h"

#include "core/language/Localizer.h"
#include "core/score/Levels.h"
#include "engine/display/Rectangle.h"
#include "online/Online.h"
#include "online/account/User.h"
#include "online/widgets/AvatarFromNetwork.h"
#include "screens/Services.h"
#include "screens/controls/CircleProgress.h"
#include "ui/Palette.h"
#include "ui/Ui.h"
#include "ui/button/ActionZoomButton.h"

namespace virelle {

namespace {

/// The account that the badge shows by name, or none for its sign-in button.
std::optional<std::string> shownAccount(const User& user) {
    // A signed-in user for whom getUid() gives nothing counts as none too.
    return user.isSignedInUser() ? user.getUid() : std::nullopt;
}

// In the badge's unit.
constexpr double avatarX = 35;
constexpr double textX = 70;
// The name may run from 70 to 180, which keeps it 10 short of the divider at 190.
constexpr double nameWidth = 110;
constexpr Size loginSize{85, 34};

constexpr Color levelColor = Color::white(0.7);

} // namespace

LevelBadge::LevelBadge(Services& services, double unit)
    : m_services(services), m_unit(unit), m_shown(shownAccount(services.online.user)) {
    if (m_shown) {
        addAvatar(42 * unit, {avatarX * unit, 0});
        addName();
        m_level = &add<Text>({.fontSize = 13 * unit,
                              .color = levelColor,
                              .x = textX * unit,
                              .y = 10 * unit,
                              .anchorX = 0});
    } else {
        // Smaller and raised by 8, to make room for the level at y = 23 under it.
        addAvatar(36 * unit, {avatarX * unit, -8 * unit});
        addLoginButton();
        m_level = &add<Text>(
            {.fontSize = 12 * unit, .color = levelColor, .x = avatarX * unit, .y = 23 * unit});
    }
    add<Rectangle>({.x = size.width * unit,
                    .width = 1,
                    .height = size.height * unit,
                    .color = Color::white(0.15)});
    // Has to come last, since it writes to m_level and m_ring, which are null until the branches
    // above have set them.
    reloadUserLevel();
}

void LevelBadge::reloadUserLevel() {
    const UserLevel level = getUserLevel(m_services.online.user.getExp());
    m_level->setText("Level " + std::to_string(level.level));
    m_ring->fill(level.fraction);
}

// Compares accounts and not just the signed-in state, so a change from one player to another
// counts as well as a sign-in or a sign-out.
bool LevelBadge::isOutdated() const {
    return m_shown != shownAccount(m_services.online.user);
}

void LevelBadge::addAvatar(double diameter, Point centre) {
    Online& online = m_services.online;
    auto& avatar = add<AvatarFromNetwork>(
        online,
        {.user = online.user.userData, .size = diameter, .defaultImage = "default_avatar.png"});
    avatar.setPosition(centre);
    avatar.load();
    // The ring shares the avatar's centre and is 15 percent wider, so it shows around it: 48.3
    // units for an avatar of 42.
    m_ring = &add<CircleProgress>({.emptyColor = Color::rgb(109, 165, 231),
                                   .fullColor = Color::rgb(248, 231, 28),
                                   .diameter = 1.15 * diameter,
                                   .continuous = true});
    m_ring->setPosition(centre);
}

void LevelBadge::addName() {
    add<Text>({.text = m_services.online.user.userData.displayName,
               .font = Font::SystemBold,
               .fontSize = 13 * m_unit,
               .x = textX * m_unit,
               .y = -10 * m_unit,
               .anchorX = 0,
               .maxWidth = nameWidth * m_unit});
}

void LevelBadge::addLoginButton() {
    Ui& ui = m_services.ui;
    // The button's centre lies at 190 - 25 - 42.5 = 122.5, so it spans 80 to 165 and ends 25
    // before the divider.
    auto& login = add<ActionZoomButton>(
        {.sprite = "setting_btn_default.png",
         .width = loginSize.width * m_unit,
         .height = loginSize.height * m_unit,
         .text = ui.localizer.toUpperCase(ui.getString(StringKey::BUTTON_LOGIN)),
         .font = Font::SystemBold,
         .fontSize = 12 * m_unit,
         .textColor = palette::body,
         .x = (size.width - 25 - loginSize.width / 2) * m_unit});
    login.performAction.connect(*this, [this] { showPopupLogin.emit(); });
}

} // namespace virelle
