/*
 * Builds the drawer's rows as plain data, which the drawer then draws and acts on. The list is put
 * together from a fixed head, a part that depends on the play mode and a fixed tail, and the order
 * in the vectors is the order on screen.
 */
#include "screens/shell/drawer/DrawerEntry.h"

namespace virelle {

namespace {

constexpr Color mutedIcon = Color::rgb(117, 117, 117);

std::vector<DrawerEntry> headEntries() {
    using enum DrawerCommand;
    return {{Home, StringKey::MENU_PLAY_MODE, "menu_shape_home.png", {}, "bottom"}};
}

std::vector<DrawerEntry> modeEntries(DrawerMode mode) {
    using enum DrawerCommand;
    using enum StringKey;
    // Entries shared by two modes are written once: recording for Fun and Notes, the guide line
    // for Fun and Chords.
    const DrawerEntry record{Record, MENU_RECORD_NEW_SONG, "icon_record.png", mutedIcon};
    const DrawerEntry zooms{Zooms, MENU_CUSTOM_GUIDE_LINE, "menu_shape_guideline.png"};
    switch (mode) {
    case DrawerMode::Fun:
        return {record,
                {ShowDailyChallengeReward, TITLE_DAILY_CHALLENGE, "icon_challenge.png"},
                {ShareSong, MENU_SHARED_SONG, "icon_share.png", mutedIcon},
                zooms,
                {Assistant, BUTTON_SHOW_ASSIST, "menu_shape_magic.png", {}, {}, true}};
    case DrawerMode::Chords:
        return {zooms, {SelectChords, MENU_SELECT_CHORDS, "menu_shape_chord.png"}};
    case DrawerMode::Notes:
        return {record,
                {FreePlay, MENU_FREE_PLAY, "menu_shape_freeplay.png"},
                {Zoom, MENU_ZOOM, "menu_shape_zoom.png"},
                {Scales, MENU_KEY_SIGNATURE, "menu_shape_key.png"}};
    }
    // Reached only with a value that is none of the enumerators; the drawer then has just the
    // common rows.
    return {};
}

std::vector<DrawerEntry> commonEntries() {
    using enum DrawerCommand;
    using enum StringKey;
    // The line on top of this first entry and the one at the bottom of the home entry set the
    // mode's own rows apart.
    return {{OpenSettings, MENU_SETTINGS, "menu_shape_setting.png", {}, "top"},
            {RateNReview, POPUP_BUTTON_GOTO_REVIEW, "menu_shape_rate.png", {}, {}, true},
            {SendFeedback, POPUP_BUTTON_SEND_FEEDBACK, "menu_shape_mail.png", {}, {}, true},
            {LikeFacebook, POPUP_BUTTON_LIKE_FACEBOOK, "menu_shape_face.png", {}, {}, true},
            {JoinTester, POPUP_BUTTON_JOIN_TESTER, "menu_shape_google.png", {}, {}, true},
            {OpenCredit, POPUP_BUTTON_CREDIT, "menu_shape_credit.png"},
            {ExitApp, EXIT_APP, "menu_shape_exit.png"}};
}

} // namespace

std::vector<DrawerEntry> drawerEntries(DrawerMode mode) {
    std::vector<DrawerEntry> entries = headEntries();
    // The mode's part has to stand first in this list to come before the common one. Fun gives 1 +
    // 5 + 7 = 13 rows.
    for (auto part : {modeEntries(mode), commonEntries()})
        entries.insert(entries.end(), part.begin(), part.end());
    return entries;
}

} // namespace virelle
