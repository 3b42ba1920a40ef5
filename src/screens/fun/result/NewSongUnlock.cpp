/*
 * Lays out a level-up announcement: a title with a medal, a table of the songs for the level, and
 * an OK button. The level comes from the experience the user holds when the popup is constructed,
 * so the gain must have been credited by then. The parts are placed in multiples of m_unit around
 * the centre of the screen. OK, the key handler and each row's Play button leave through leave(),
 * which hides the popup and hands hide() the signal to send.
 */
#include "screens/fun/result/NewSongUnlock.h"

#include "core/Device.h"
#include "core/language/Localizer.h"
#include "core/score/Levels.h"
#include "engine/views/TableRow.h"
#include "engine/views/TableView.h"
#include "online/Online.h"
#include "online/account/User.h"
#include "screens/Services.h"
#include "screens/fun/result/RewardBackdrop.h"
#include "screens/fun/result/RewardButton.h"
#include "screens/fun/result/RewardColors.h"
#include "screens/songbook/model/SongList2.h"
#include "ui/Ui.h"
#include "ui/layout/Align.h"

#include <algorithm>

namespace virelle {

namespace {

// In the page's unit, from the centre of the screen.
constexpr Size pageSize{520, 300};
constexpr double titleY = -116;
constexpr double listTop = -68;
constexpr double listBottom = 94;
constexpr double listWidth = 440;
constexpr double rowHeight = 46;
constexpr double okY = 122;
constexpr double largestUnit = 1.7; // In mdp.

// The largest unit at which the 520 by 300 page fits both ways, up to the cap. A screen of 1040 by
// 900 allows 2 across and 3 down, so the unit is 2 unless 1.7 mdp is less.
double pageUnit() {
    const Bounds screen = screenBounds();
    return std::min(
        {screen.width() / pageSize.width, screen.height() / pageSize.height, largestUnit * mdp});
}

} // namespace

NewSongUnlock::NewSongUnlock(Services& services)
    : Popup(services.ui, {.removeOnHide = true}), m_unit(pageUnit()) {
    const Point centre = screenBounds().center();
    // The backdrop belongs to the popup itself and not to its content, so the content has to be
    // raised above it afterwards.
    add<RewardBackdrop>(centre + Point{0, titleY * m_unit});
    content().toFront();
    setContent(centre);

    const int level = getUserLevel(services.online.user.getExp()).level;
    addTitle(level);
    addSongItems(services.songList.songDataByCategory(level));
    content()
        .add<RewardButton>({.label = ui().getString(StringKey::OPTION_OK),
                            .size = {140 * m_unit, 34 * m_unit},
                            .isPrimary = true,
                            .y = okY * m_unit})
        .performAction.connect(*this, [this] { onKeyEvent(); });
}

// The medal is a group, so that the picture and the number on it move as one when aligned with the
// title.
void NewSongUnlock::addTitle(int level) {
    auto& title = content().add<Text>({.text = "Level Up",
                                       .font = ui().localizer.getFontConfig().bold,
                                       .fontSize = 32 * m_unit,
                                       .color = rewardColors::ivory,
                                       .y = titleY * m_unit});
    auto& medal = content().add<Group>();
    medal.y = title.y;
    medal.add<Sprite>({.image = "level_medal.png", .height = 56 * m_unit});
    medal.add<Text>({.text = std::to_string(level),
                     .font = Font::SystemBold,
                     .fontSize = 25 * m_unit,
                     .color = rewardColors::gold,
                     .maxWidth = 30 * m_unit});
    alignRelatively(title, medal, 12 * m_unit);
    // The medal's position is read when the popup shows, after the alignment above. The captured
    // reference holds because the medal is a child of this popup's content.
    onShow.connect(*this,
                   [this, &medal] { burstSparkles(content(), medal.position(), 64 * m_unit); });
}

/// A short list stands still, in the middle of the room that a long one would scroll in.
void NewSongUnlock::addSongItems(const std::vector<SongRecord>& songs) {
    const double room = (listBottom - listTop) * m_unit;
    const double needed = songs.size() * rowHeight * m_unit;
    const double height = std::min(room, needed);
    // The room is 162 units. Three songs need 138, so the list starts 12 lower, at -56. Four need
    // 184, so the height is held at 162, the top stays at -68 and the list scrolls.
    const double top = listTop * m_unit + (room - height) / 2;
    const double width = listWidth * m_unit;
    content().add<Text>({.text = "NEW SONGS UNLOCK",
                         .font = Font::SystemBold,
                         .fontSize = 11 * m_unit,
                         .color = rewardColors::gold,
                         .x = -width / 2,
                         .y = top - 11 * m_unit,
                         .anchorX = 0});
    content().add<Rectangle>(
        {.y = top, .width = width, .height = height, .anchorY = 0, .color = rewardColors::card});
    for (const double edge : {top, top + height})
        content().add<Rectangle>(
            {.y = edge, .width = width, .height = m_unit, .color = rewardColors::cardRim});

    // Bouncing is allowed only when there is more than fits, so a short list does not give way
    // under a drag.
    auto& list = content().add<TableView>({.left = -width / 2,
                                           .top = top,
                                           .width = width,
                                           .height = height,
                                           .isBounceEnabled = needed > room});
    for (const SongRecord& song : songs) {
        // The song is captured by value, because a row may be rendered after this method has
        // returned and the songs reference has ended.
        list.insertRow({.rowHeight = rowHeight * m_unit,
                        .rowColor = {.over = Color::white(0.08)},
                        .lineColor = Color::white(0.12),
                        .onRender = [this, song](TableRow& row) { drawRow(row, song); }});
    }
}

// Positions count from the row's top left corner, so the lines at 15 and 32 share the 46 units of
// height.
void NewSongUnlock::drawRow(TableRow& row, const SongRecord& song) {
    // The options are taken by value, so the shared placement can be written over what the caller
    // passed.
    const auto addLine = [&](const char* icon, Text::Options text, double lineY) {
        row.add<Sprite>({.name = icon,
                         .height = 13 * m_unit,
                         .color = rewardColors::muted,
                         .x = 18 * m_unit,
                         .y = lineY * m_unit});
        text.x = 32 * m_unit;
        text.y = lineY * m_unit;
        text.anchorX = 0;
        // In a row 440 wide, the text may run from 32 to 322. The button, 90 wide around 383,
        // begins at 338.
        text.maxWidth = row.width() - 150 * m_unit;
        row.add<Text>(text);
    };
    addLine("shape_songname_result.png",
            {.text = song.title, .font = Font::SystemBold, .fontSize = 13 * m_unit}, 15);
    addLine("shape_author_result.png",
            {.text = song.author, .fontSize = 12 * m_unit, .color = rewardColors::muted}, 32);

    // The song is copied into both lambdas, since the signal goes out after the popup has hidden,
    // when the row it came from may be gone.
    row.add<RewardButton>({.label = "Play",
                           .icon = "btn_play.png",
                           .size = {90 * m_unit, 32 * m_unit},
                           .x = row.width() - 57 * m_unit,
                           .y = row.height() / 2})
        .performAction.connect(*this,
                               [this, song] { leave([this, song] { selectSong.emit(song); }); });
}

bool NewSongUnlock::onKeyEvent() {
    leave([this] { closePopup.emit(); });
    return true;
}

// The showState() test drops a press that comes when the popup is not showing, so that a second
// press during the closing does not announce another outcome.
void NewSongUnlock::leave(Action announce) {
    if (showState())
        hide(std::move(announce));
}

} // namespace virelle
