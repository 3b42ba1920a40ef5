/*
 * Lays out the player's row once, in the constructor, from the user record as it stands at that
 * moment. Being signed in decides between the name and a login button, and also how high the level
 * text sits; the picture and the level bar keep their places either way. Nothing here follows
 * later changes of the record, and a press on the button is only passed on through showPopupLogin
 * for the owner to handle.
 */
#include "screens/shell/drawer/DrawerUserHeader.h"

#include "core/Device.h"
#include "core/score/Levels.h"
#include "engine/display/Rectangle.h"
#include "engine/display/Text.h"
#include "online/Online.h"
#include "online/account/User.h"
#include "online/widgets/AvatarFromNetwork.h"
#include "screens/controls/LevelProgress.h"
#include "ui/Palette.h"
#include "ui/Ui.h"
#include "ui/button/ActionZoomButton.h"

namespace virelle {

namespace {

// In dp, from the row's left edge and from its middle.
constexpr double avatarSize = 56;
// 40.5 dp, so the 56 dp picture spans 12.5 to 68.5 dp and stays clear of the text at 90 dp.
constexpr double avatarX = 0.45 * 90;
constexpr double textLeft = 90;
constexpr double nameRise = 20;
constexpr double signedOutRise = 10;
constexpr double barDrop = 20;
constexpr Size loginButtonSize{95, 34};
constexpr double loginButtonRight = textLeft + 154;
constexpr double nameSize = 14;
constexpr double levelSize = 14;
constexpr double loginTextSize = 15;

constexpr Color bottomLine = Color::rgb(70, 130, 204);

} // namespace

DrawerUserHeader::DrawerUserHeader(Online& online, double rowWidth) : m_online(online) {
    const double middle = rowHeight / 2 * dp;
    const User& user = online.user;
    auto& avatar = add<AvatarFromNetwork>(
        online,
        {.user = user.userData, .size = avatarSize * dp, .defaultImage = "default_avatar.png"});
    avatar.setPosition({avatarX * dp, middle});
    avatar.load();

    const bool isSignedIn = user.checkSignedInUser().has_value();
    if (isSignedIn)
        createDisplayName(middle);
    else
        createButtonToLogin(middle);
    addLevel(middle, isSignedIn);
    // Positions are centres, so the half units make the line run from 1 to rowWidth and fill
    // exactly the last unit of the row's height.
    add<Rectangle>({.x = (1 + rowWidth) / 2,
                    .y = rowHeight * dp - 0.5,
                    .width = rowWidth - 1,
                    .height = 1,
                    .color = bottomLine});
}

void DrawerUserHeader::createDisplayName(double middle) {
    add<Text>({.text = m_online.user.userData.displayName,
               .font = Font::SystemBold,
               .fontSize = nameSize * dp,
               .x = textLeft * dp,
               .y = middle - nameRise * dp,
               .anchorX = 0});
}

void DrawerUserHeader::createButtonToLogin(double middle) {
    auto& button =
        add<ActionZoomButton>({.normal = Sprite::Options{.name = "setting_btn_default.png",
                                                         .width = loginButtonSize.width * dp,
                                                         .height = loginButtonSize.height * dp},
                               .text = m_online.ui.getString(StringKey::BUTTON_LOGIN),
                               .fontSize = loginTextSize * dp,
                               .textColor = palette::blue});
    button.setPosition(
        {(loginButtonRight - loginButtonSize.width / 2) * dp, middle - signedOutRise * dp});
    button.performAction.connect(*this, [this] { showPopupLogin.emit(); });
}

// In the 80 dp row a signed-in player has the name at 20 dp, the level at 40 and the bar at 60.
// Signed out, the level moves up to 30 dp, level with the login button, and the bar stays.
void DrawerUserHeader::addLevel(double middle, bool isSignedIn) {
    const UserLevel level = getUserLevel(m_online.user.getExp());
    add<Text>({.text = "Level " + std::to_string(level.level),
               .fontSize = levelSize * dp,
               .x = textLeft * dp,
               .y = isSignedIn ? middle : middle - signedOutRise * dp,
               .anchorX = 0});
    auto& bar = add<LevelProgress>();
    bar.setProgress(level.fraction);
    // The bar is shifted by the gap between its measured box and the wanted place, so its own
    // anchor does not matter: the left edge meets the text's and the centre lies 20 dp below the
    // middle. It is measured after its progress has been set.
    const Bounds box = bar.boundsInParent();
    bar.setPosition(
        {bar.x + textLeft * dp - box.left, bar.y + middle + barDrop * dp - box.center().y});
}

} // namespace virelle
