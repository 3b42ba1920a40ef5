/*
 * Lays widgets out on a backdrop over a running scene, photographs them together, and then shows a
 * message, a dialog and an activity indicator one after another. addCard and addNestedMenu build
 * parts of the sheet and take their place on the screen from the caller. Lengths are written in dp
 * and multiplied by `dp` where they are used. Each dialog is closed and given a second to go
 * before the next opens, so that no picture holds two of them.
 */
#include "core/Device.h"
#include "core/SceneNames.h"
#include "core/language/Localizer.h"
#include "engine/display/Rectangle.h"
#include "gallery/Sheet.h"
#include "gallery/Tours.h"
#include "gallery/Visitor.h"
#include "screens/community/leaderboard/LeaderboardFlatButton.h"
#include "ui/Palette.h"
#include "ui/Ui.h"
#include "ui/button/IconTextFlatButton.h"
#include "ui/button/RoundedFlatActionButton.h"
#include "ui/button/TickButton.h"
#include "ui/dialog/Dialog.h"
#include "ui/dialog/DialogMessage.h"
#include "ui/floating/FloatButtonManager.h"
#include "ui/icon/NewFeatureIcon.h"
#include "ui/icon/SimpleSongCover.h"
#include "ui/icon/SongbookStarScore.h"
#include "ui/icon/TopHighScoreIcon.h"
#include "ui/layout/Align.h"
#include "ui/text/ScollText.h"

namespace virelle::test {

namespace {

// The widgets below are offered by the toolkit, but no screen of the app shows them, or shows
// them only deep inside an online flow. They are laid out here so that their look can be judged.

// In dp.
constexpr Size cardSize{420, 320};
// The distance between the centres of neighbouring rows, also in dp; four rows span 225 of the
// card's 320.
constexpr double rowGap = 75;
constexpr double columnGap = 150;

/// A column of small widgets on an ivory card, each beside the text that it stands for.
void addCard(Group& sheet, Ui& ui, Point centre) {
    // The widgets are children of the card and placed relative to its centre, so moving the card
    // moves them all.
    Group& card = sheet.add<Group>();
    card.setPosition(centre);
    card.add<Rectangle>({.width = cardSize.width * dp,
                         .height = cardSize.height * dp,
                         .cornerRadius = 12 * dp,
                         .color = ivory});
    // Half the width of 420 to the left and 50 back in gives -160 dp, the x from which the columns
    // are counted.
    const double left = -cardSize.width / 2 * dp + 50 * dp;
    // Taking off 1.5 centres four rows on the card: indices 0 to 3 give -112.5, -37.5, 37.5 and
    // 112.5 dp. A fifth row would need another offset and a taller card.
    const auto row = [&](int index) { return (index - 1.5) * rowGap * dp; };

    auto& unticked = card.add<TickButton>();
    unticked.setPosition({left, row(0)});
    auto& ticked = card.add<TickButton>();
    ticked.setPosition({left + 40 * dp, row(0)});
    // A tick button starts unticked, so this one is switched by its own action to show both states
    // side by side.
    ticked.performAction();
    card.add<NewFeatureIcon>(ui, NewFeatureIcon::Options{.bgColor = palette::gold})
        .setPosition({left + columnGap * dp, row(0)});

    // The second row uses all three columns: -160, -10 and 140 dp from the centre.
    card.add<SimpleSongCover>().setPosition({left, row(1)});
    auto& stars = card.add<SongbookStarScore>();
    stars.setPosition({left + columnGap * dp, row(1)});
    // A score between two whole stars, so that a half-filled star is in the picture.
    stars.setStar(2.5);
    card.add<TopHighScoreIcon>(TopHighScoreIcon::Options{.songId = "ode_to_joy.rmid", .myRank = 3})
        .setPosition({left + 2 * columnGap * dp, row(1)});

    auto& outlined =
        card.add<RoundedFlatActionButton>({.width = 120 * dp,
                                           .height = 36 * dp,
                                           .color = palette::blue,
                                           .activeBackgroundColor = Color::rgb(220, 234, 252),
                                           .text = ui.getString(StringKey::BUTTON_PLAY_NOW)});
    // Set 40 dp further right than the small icons above, as the button is 120 dp wide and would
    // otherwise reach past the card's left edge.
    outlined.setPosition({left + 40 * dp, row(2)});
    auto& flat = card.add<IconTextFlatButton>({.sprite = "ic_delete_white_24dp.png",
                                               .text = ui.getString(StringKey::BUTTON_DELETE),
                                               .color = palette::body});
    flat.setPosition({left + 2 * columnGap * dp, row(2)});

    // The width is 360 dp, which leaves 30 on either side of the card when the text is centred at
    // x = 0.
    auto& scrolling = card.add<ScollText>({.width = (cardSize.width - 60) * dp,
                                           .text = ui.getString(StringKey::RATE_REMINDER_CONTENT),
                                           .size = 16 * dp,
                                           .textColor = palette::body});
    scrolling.setPosition({0, row(3)});
}

/// The nested floating menu, opened on its first level.
void addNestedMenu(Group& sheet, Ui& ui, Point origin) {
    // The name serves as the label too; the label is a key, which labelText below turns into the
    // words shown.
    const auto entry = [](const char* name, const char* sprite) {
        return FloatMenuEntry{.name = name, .label = name, .sprite = sprite};
    };
    auto& menu = sheet.add<FloatButtonManager>(
        {.entries = {entry("MENU_PLAY_MODE", "menu_shape_home.png"),
                     entry("MENU_SETTINGS", "menu_shape_setting.png"),
                     entry("MENU_FREE_PLAY", "menu_shape_freeplay.png")},
         .labelText = [&ui](const std::string& key) {
             // A key without a translation is shown as it stands, for example "MENU_SETTINGS". The
             // lambda holds `ui` by reference, so `ui` must outlive the menu.
             return ui.localizer.findString(key).value_or(key);
         }});
    menu.setPosition(origin);
    menu.openMenu();
}

void widgets(Visitor& visitor) {
    visitor.arriveIn(sceneNames::playWithChords);
    Ui& ui = visitor.services().ui;
    // The backdrop goes into the view first and carries the widgets as its children, so they are
    // drawn above both it and the scene.
    Group& sheet = addBackdrop(visitor.view());
    const Bounds screen = screenBounds();
    // Places are shares of the screen's width, so they hold for phone and tablet: with a left edge
    // at 0 and a width of 1000, the card is centred at 350 and the menu stands at 850.
    addCard(sheet, ui, {screen.left + screen.width() * 0.35, screen.center().y});
    addNestedMenu(sheet, ui, {screen.left + screen.width() * 0.85, screen.top + 60 * dp});
    auto& rippling = sheet.add<LeaderboardFlatButton>(
        {.text = "SEE ALL", .textColor = ivory, .focusedColor = ivory, .pressEffect = true});
    rippling.setPosition({screen.left + screen.width() * 0.85, screen.bottom - 32 * dp});
    visitor.wait(1s);
    // Halfway through its ripple.
    visitor.press(rippling.contentBounds().center());
    // Kept short on purpose: a wait of the usual second would let the ripple run out before the
    // picture.
    visitor.wait(150ms);
    visitor.photograph("toolkit-widgets");
    // The finger is lifted only after the picture, and before the message opens, so that no touch
    // carries over into it.
    visitor.release();

    auto& message = visitor.view().add<DialogMessage>(
        ui, DialogMessage::Options{.title = ui.getString(StringKey::TITLE_NOTICE),
                                   .message = ui.getString(StringKey::MESSAGE_PERMISSION_MIDI),
                                   .buttons = {ui.getString(StringKey::OPTION_CANCEL),
                                               ui.getString(StringKey::OPTION_OK)}});
    message.show();
    visitor.wait(1s);
    visitor.photograph("toolkit-message");
    // This message was added to the view by hand and is removed through its own method, whereas
    // the shared ui.dialog further down is closed by going back.
    message.removeDialogMessage();
    visitor.wait(1s);

    ui.dialog.show({.title = ui.getString(StringKey::TITLE_ERROR),
                    .body = ui.getString(StringKey::MESSAGE_DOWNLOAD_ERROR),
                    .buttons = {ui.getString(StringKey::OPTION_OK)}});
    visitor.wait(1s);
    visitor.photograph("toolkit-dialog");
    visitor.back();
    visitor.wait(1s);

    ui.dialog.showActivityIndicator("Downloading...");
    visitor.wait(1s);
    visitor.photograph("toolkit-waiting");
    // The indicator is never dismissed; quitting ends it together with the app.
    visitor.quit();
}

} // namespace

std::vector<Tour> toolkitTours() {
    return {{"toolkit", widgets}};
}

} // namespace virelle::test
