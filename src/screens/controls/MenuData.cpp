/*
 * Builds the entries of the control panel for one play mode. Small builders turn a picture, a
 * label and an action into a MenuItem, and three list functions group the results. getData() joins
 * them: the featured discs stand alone, while the general list holds the mode's own cells first
 * and the shared ones after them. Nothing here performs an action; an item only carries its
 * MenuAction.
 */
#include "screens/controls/MenuData.h"

namespace virelle {

namespace {

using enum MenuAction;

MenuItem disc(std::string image, Color color, StringKey label, MenuAction action) {
    return {.imageIcon = std::move(image), .buttonColor = color, .label = label, .action = action};
}

MenuItem cell(std::string icon, StringKey label, MenuAction action) {
    return {.icon = std::move(icon), .label = label, .action = action};
}

// Takes the item by value, so it can wrap a freshly built one in place. Items not passed through
// here keep the default of false.
MenuItem resuming(MenuItem item) {
    item.willResumeGameplay = true;
    return item;
}

std::vector<MenuItem> featuredItems(PlayMode mode) {
    std::vector items{
        disc("ic_home.png", Color::rgb(61, 162, 73), StringKey::MENU_PLAY_MODE, GoBackToSelectMode),
        disc("icon_record_big.png", Color::rgb(238, 89, 107), StringKey::MENU_RECORD_NEW_SONG,
             RecordNewSong),
        disc("ic_trophy.png", Color::rgb(242, 147, 72), StringKey::TITLE_DAILY_CHALLENGE,
             EnterDailyChallenge),
        disc("ic_community.png", Color::rgb(185, 121, 217), StringKey::MENU_COMMUNITY,
             ConnectCommunity),
    };
    // Free play goes in at index 2, after the record disc and before the trophy, so Notes has five
    // discs and the other modes four.
    if (mode == PlayMode::Notes) {
        items.insert(items.begin() + 2, disc("icon_free_play.png", Color::rgb(74, 144, 226),
                                             StringKey::MENU_FREE_PLAY, ResetToFreeMode));
    }
    return items;
}

std::vector<MenuItem> ownItems(PlayMode mode) {
    if (mode == PlayMode::Notes) {
        return {cell("menu_shape_key.png", StringKey::MENU_KEY_SIGNATURE, SelectKeySignature),
                cell("menu_shape_zoom.png", StringKey::MENU_ZOOM, ZoomContentView)};
    }
    // Fun and Chords share the guideline cell and differ in the second one. Only Fun's carries the
    // resume flag.
    return {cell("menu_shape_guideline.png", StringKey::MENU_CUSTOM_GUIDE_LINE, CustomGuideline),
            mode == PlayMode::Fun
                ? resuming(cell("menu_shape_magic.png", StringKey::BUTTON_SHOW_ASSIST,
                                SetAssistantVisibility))
                : cell("menu_shape_chord.png", StringKey::MENU_SELECT_CHORDS, SelectChord)};
}

std::vector<MenuItem> commonItems() {
    // The tester entry is written out because cell() would put its picture into icon, and this one
    // belongs in imageIcon.
    return {
        resuming(cell("menu_shape_rate.png", StringKey::POPUP_BUTTON_GOTO_REVIEW, RateNReviewApp)),
        resuming(cell("menu_shape_mail.png", StringKey::POPUP_BUTTON_SEND_FEEDBACK, SendFeedback)),
        resuming(cell("menu_shape_face.png", StringKey::POPUP_BUTTON_LIKE_FACEBOOK, LikeFacebook)),
        resuming({.imageIcon = "menu_shape_google.png",
                  .label = StringKey::POPUP_BUTTON_JOIN_TESTER,
                  .action = JoinTester}),
        cell("menu_shape_credit.png", StringKey::POPUP_BUTTON_CREDIT, OpenCredit),
        cell("menu_shape_setting.png", StringKey::MENU_SETTINGS, OpenSetting),
    };
}

} // namespace

MenuData MenuData::getData(PlayMode mode) {
    MenuData data{.featured = featuredItems(mode), .general = ownItems(mode)};
    // The loop keeps the returned vector alive until it ends, so its items can be moved from.
    for (MenuItem& item : commonItems())
        data.general.push_back(std::move(item));
    return data;
}

} // namespace virelle
