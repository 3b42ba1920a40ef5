/*
 * Lays out a catalogue song in columns measured from the right edge, over the card that the base
 * class paints. Taps on play, heart and rank leave as signals; the row changes no data itself, and
 * the heart's picture follows only when the host calls setFavorite. The instrument buttons are
 * added on demand and cover the middle columns.
 */
#include "screens/songbook/rows/SongRow.h"

#include "core/Device.h"
#include "music/SongRecord.h"
#include "screens/songbook/SongbookStyle.h"
#include "screens/songbook/rows/InstrumentButtons.h"
#include "screens/songbook/rows/SongStatus.h"
#include "ui/Palette.h"
#include "ui/icon/SongbookStarScore.h"
#include "ui/icon/TopHighScoreIcon.h"
#include "ui/widget/IconLabel.h"
#include "ui/widget/Widget.h"

#include <algorithm>

namespace virelle {

namespace {

namespace style = songbookStyle;

// In dp, the strip at the right end that belongs to Play. The instrument buttons stop at its left
// edge.
constexpr double playGroupWidth = 120;
// The centres of the columns, from the right edge.
constexpr double playColumn = 68;
constexpr double statusColumn = 168;
constexpr double heartColumn = 238;
constexpr double rankColumn = 286;

constexpr double pressedPlayScale = 1.1;
constexpr Color heartColor = Color::hex(0xf0558c);
constexpr Color giftColor = Color::hex(0xe23b35);
constexpr Color iconColor = Color::hex(0xc8963c);

/// The texts end before the instrument buttons begin.
double textWidth(double rowWidth) {
    const double taken = style::textLeft + InstrumentButtons::totalWidth + playGroupWidth;
    // The smaller limit wins: a share of the row's width, or what remains once the left margin,
    // the instrument buttons and the play strip are taken off.
    return std::min(0.4 * rowWidth * deviceScale, rowWidth - taken * dp);
}

// An area that is not drawn but still takes touches, so a small picture can have a larger target.
DisplayObject& addTouchArea(Group& parent, Size size) {
    auto& area = parent.add<Rectangle>({.width = size.width, .height = size.height});
    area.isVisible = false;
    area.isHitTestable = true;
    return area;
}

} // namespace

SongRow::SongRow(Size rowSize, const SongRecord& song, const SongStatus& status)
    : RowCard(rowSize, song.title, textWidth(rowSize.width)), m_size(rowSize) {
    addSubtitle(song.author).setMaxWidth(textWidth(rowSize.width));
    const auto addIcon = [this](const char* name, double iconY) {
        return &add<Sprite>(
            {.name = name, .height = 18 * dp, .color = iconColor, .x = 46 * dp, .y = iconY * dp});
    };
    // The offsets match the two text lines: the first icon stands beside the title, the second
    // beside the author.
    m_icons = {addIcon("shape_songname_result.png", -12), addIcon("shape_author_result.png", 12)};

    addPlayButton();
    addStatus(song, status);
    addHeart();
    // Must follow addHeart, which creates the sprite that this changes.
    setFavorite(status.isFavorite);
    if (status.rank)
        addRank(song.file, *status.rank);
}

void SongRow::setSelected(bool isSelected) {
    RowCard::setSelected(isSelected);
    for (Sprite* icon : m_icons)
        icon->tint = isSelected ? style::accent : iconColor;
}

void SongRow::setFavorite(bool isFavorite) {
    m_heart->setFrame(isFavorite ? "heart_full.png" : "heart_empty.png");
}

// Call this once for a row, as each call adds a new set. The buttons reach from 120 to 327 dp off
// the right edge, so once slid in they cover the status at 168, the heart at 238 and the rank at
// 286.
InstrumentButtons& SongRow::addInstrumentButtons(const PerInstrument<bool>& isAvailable) {
    // Leaves 1 dp of the card free above and below, so the buttons are 2 * (3 + 1) = 8 dp lower
    // than the row and the selected card's outline stays in view.
    constexpr double outline = 1;
    m_instrumentButtons =
        &add<InstrumentButtons>({.right = fromRight(playGroupWidth),
                                 .height = m_size.height - 2 * (endMargin + outline) * dp,
                                 .isAvailable = isAvailable});
    return *m_instrumentButtons;
}

void SongRow::addPlayButton() {
    auto& play = add<Group>();
    play.x = fromRight(playColumn);
    play.add<Sprite>({.name = "songbook_play_button.png", .width = 88 * dp, .height = 36 * dp});
    auto& label = play.add<IconLabel>(
        {.icon = Sprite::Options{.name = "btn_play.png", .height = 22 * dp},
         .label = {.text = "Play", .font = Font::SystemBold, .fontSize = 15 * dp},
         .gap = 2 * dp});
    label.x = -3 * dp;

    // The target is wider than the picture: it spans the last 120 dp of the row at full height,
    // while the drawn button covers only 24 to 112 dp from the edge.
    auto& area = addTouchArea(*this, {playGroupWidth * dp, m_size.height});
    area.x = fromRight(playGroupWidth / 2);
    // Answering true keeps the touch from the card, so that pressing Play enlarges the button
    // without darkening the row.
    area.touch.connect(*this, [&play](const TouchEvent& event) {
        play.setScale(event.isRelease() ? 1 : pressedPlayScale);
        return true;
    });
    area.tap.connect(*this, [this](const TapEvent&) {
        playTapped.emit();
        return true;
    });
}

// One sign at most fits the column, by priority: the daily label, then stars, then the unlock
// level. The level thus shows only for a song without stars, and with none of the three the column
// stays empty.
void SongRow::addStatus(const SongRecord& song, const SongStatus& status) {
    const double centre = fromRight(statusColumn);
    if (status.dailyLabel) {
        auto& gift = add<IconLabel>(
            {.icon =
                 Sprite::Options{.name = "icon_gift.png", .height = 20 * dp, .color = giftColor},
             .label = {.text = *status.dailyLabel,
                       .fontSize = 12 * dp,
                       .color = giftColor,
                       .maxWidth = 68 * dp},
             .gap = 5 * dp});
        gift.x = centre;
    } else if (status.stars) {
        auto& stars = add<SongbookStarScore>();
        stars.setStar(*status.stars);
        stars.x = centre;
    } else if (song.unlockLevel) {
        add<Text>({.text = "Level " + std::to_string(*song.unlockLevel),
                   .fontSize = 14 * dp,
                   .color = palette::blue,
                   .x = centre});
    }
}

void SongRow::addHeart() {
    m_heart = &add<Sprite>({.name = "heart_empty.png",
                            .height = 26 * dp,
                            .color = heartColor,
                            .x = fromRight(heartColumn)});
    // The target is 48 dp wide around a heart 26 dp high, so a slightly missed tap still counts as
    // the heart's and not the row's.
    auto& area = addTouchArea(*this, {48 * dp, 0.9 * m_size.height});
    area.x = m_heart->x;
    addInputBlocker(area);
    area.tap.connect(*this, [this](const TapEvent&) {
        heartTapped.emit();
        return true;
    });
}

void SongRow::addRank(const std::string& songId, int rank) {
    auto& icon = add<TopHighScoreIcon>({.songId = songId, .myRank = rank});
    icon.x = fromRight(rankColumn);
    // The icon hands over the song's id, which is dropped because the host knows which row it
    // connected.
    icon.onClickIconRankNumber.connect(*this, [this](const std::string&) { rankTapped.emit(); });
}

// Turns a distance in dp into an x in pixels. In a row 800 wide with dp at 2, a distance of 68
// gives 800 - 136 = 664.
double SongRow::fromRight(double distance) const {
    return m_size.width - distance * dp;
}

} // namespace virelle
