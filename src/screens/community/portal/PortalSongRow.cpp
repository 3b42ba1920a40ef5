/*
 * Lays out one shared song as a card: title, date and sharer from the top, counters and buttons
 * from the bottom, and the last comment between them if there is one. Parts that depend on
 * another's width are created after it, such as the title after the date. Presses only emit play
 * or like; the liked colour and the numbers change when setLiked, setLikeCount or setPlayCount is
 * called.
 */
#include "screens/community/portal/PortalSongRow.h"

#include "core/Core.h"
#include "core/Device.h"
#include "core/language/Localizer.h"
#include "engine/display/Line.h"
#include "engine/display/Text.h"
#include "engine/io/Text.h"
#include "online/Online.h"
#include "online/account/User.h"
#include "screens/Services.h"
#include "ui/button/FlatButton.h"
#include "ui/frame/PopupBg.h"
#include "ui/sprite/Sprite.h"
#include "ui/text/CutText.h"

#include <ctime>

namespace virelle {

namespace {

// In dp.
constexpr double textLeft = 72;
constexpr double titleMiddle = 25;
constexpr double sharerMiddle = 45;
constexpr Point avatarAt{40, 35};
constexpr double dateRight = 20;
constexpr double countsLeft = 24;
constexpr double countGap = 15;
constexpr double iconSize = 12;
constexpr double iconToNumber = 5;
constexpr double buttonHeight = 28;
constexpr double buttonPadding = 10;
constexpr double buttonGap = 10;

constexpr Color likeColor = Color::rgb(242, 97, 119);
constexpr Color quiet = Color::grey(0.4);
constexpr Color countColor = Color::grey(0.5);

} // namespace

// Gives the day in the device's local time zone. The milliseconds are first cut to seconds:
// 86,400,000 becomes 86,400, which is 1970-01-02 in UTC but still 1970-01-01 in zones west of it.
std::string PortalSongRow::dateOf(EpochMilliseconds time) {
    const std::time_t seconds = static_cast<std::time_t>(time / 1000);
    std::tm local{};
    localtime_r(&seconds, &local);
    char text[16];
    std::strftime(text, sizeof text, "%Y-%m-%d", &local);
    return text;
}

PortalSongRow::PortalSongRow(Services& services, const SharedSongRecord& record, Size size)
    : m_services(services), m_size(size) {
    const double w = size.width;
    const double h = size.height;
    add<PopupBg>({.width = w - 10 * dp,
                  .height = h - 3 * dp,
                  .image = "float_dialog_bg.png",
                  .baseScale = dp / (3 * deviceScale),
                  .x = w / 2,
                  .y = h / 2});
    const Font bold = services.core.localizer.getFontConfig().bold;
    auto& date = add<Text>({.text = dateOf(record.updatedAt),
                            .fontSize = 14 * dp,
                            .color = quiet,
                            .x = w - dateRight * dp,
                            .y = titleMiddle * dp,
                            .anchorX = 1});
    // The title may fill the space from 72 dp to 10 dp short of the date, so the date has to be
    // measured first. With the date starting at 300 dp, that is 300 - 82 = 218 dp. The lower limit
    // of 1 keeps the width positive when there is no room.
    add<Text>({.text = record.title,
               .font = bold,
               .fontSize = 15 * dp,
               .color = Color::grey(0.2),
               .x = textLeft * dp,
               .y = titleMiddle * dp,
               .anchorX = 0,
               .maxWidth = std::max(date.boundsInParent().left - (textLeft + 10) * dp, 1.0)});
    // Only the places of the avatar and the sharer's name are fixed here; both start without
    // content.
    m_avatarGroup = add<Group>();
    m_avatarGroup->setPosition({avatarAt.x * dp, avatarAt.y * dp});
    m_sharer = add<Text>({.fontSize = 14 * dp,
                          .color = quiet,
                          .x = textLeft * dp,
                          .y = sharerMiddle * dp,
                          .anchorX = 0,
                          .maxWidth = w / 2});
    if (!record.lastComment.empty()) {
        auto& comment = add<Text>({.text = record.lastComment,
                                   .fontSize = 14 * dp,
                                   .color = quiet,
                                   .x = textLeft * dp,
                                   .y = h - 55 * dp,
                                   .anchorX = 0});
        cutLongStringInTextObject(comment, 0.8 * w);
    }
    add<Line>({.points = {{10 * dp, h - 35 * dp}, {w - 10 * dp, h - 35 * dp}},
               .stroke = {.width = 1, .color = Color::grey(0.8)}});

    const double bottom = h - 20 * dp;
    // Each counter starts 15 dp after the one before it, as measured now. Setting a new number
    // later does not move its neighbours.
    m_plays = addCount(countsLeft * dp, bottom, "icon_view.png", record.playCount, countColor);
    m_likes = addCount(m_plays->boundsInParent().right + countGap * dp, bottom, "heart_full.png",
                       record.likeCount, likeColor);
    addCount(m_likes->boundsInParent().right + countGap * dp, bottom, "icon_comment.png",
             static_cast<int>(record.comment.size()), countColor);
    addButtons(bottom);
    // The icon starts as liked only for a signed-in user whose id is among the likes. The id is
    // tested before it is dereferenced, as it may be absent. This follows addButtons, which
    // creates the icon that setLiked colours.
    const std::optional<std::string>& firebaseId = services.online.user.userData.firebaseId;
    setLiked(services.online.user.isSignedInUser() && firebaseId && record.isLikedBy(*firebaseId));
}

// The given color applies to the icon alone; the number takes countColor in every counter. The
// text is returned so that its right edge can place the next counter and its number can be
// replaced.
Text& PortalSongRow::addCount(double left, double y, const std::string& icon, int count,
                              Color color) {
    auto& sprite = add<Sprite>(
        {.name = icon, .height = iconSize * dp, .color = color, .x = left, .y = y, .anchorX = 0});
    return add<Text>({.text = std::to_string(count),
                      .fontSize = 13 * dp,
                      .color = countColor,
                      .x = sprite.boundsInParent().right + iconToNumber * dp,
                      .y = y,
                      .anchorX = 0});
}

void PortalSongRow::addButtons(double y) {
    const Font regular = m_services.core.localizer.getFontConfig().regular;
    const auto make = [&](const char* icon, const char* label, Handle<Sprite>* iconHandle) {
        // The button places the face at its middle, so the face's content is centred within it.
        auto& face = add<Group>();
        auto& content = face.add<Group>();
        auto& sprite = content.add<Sprite>(
            {.name = icon, .height = iconSize * dp, .color = Color::grey(0.5), .anchorX = 0});
        content.add<Text>({.text = label,
                           .font = regular,
                           .fontSize = 13 * dp,
                           .color = Color::grey(0.5),
                           .x = sprite.boundsInParent().right + iconToNumber * dp,
                           .anchorX = 0});
        // Only LIKE passes a handle, as setLiked recolours its icon later.
        if (iconHandle)
            *iconHandle = sprite;
        content.x = -content.localBounds().center().x;
        return Handle(add<FlatButton>({.object = face,
                                       .height = buttonHeight * dp,
                                       .padding = buttonPadding * dp,
                                       .focusedColor = Color::grey(0.6),
                                       .pressEffect = true}));
    };
    const Handle<FlatButton> playButton = make("btn_play.png", "PLAY", nullptr);
    // PLAY ends 15 dp from the row's right edge, and LIKE ends 10 dp before PLAY begins, so PLAY
    // has to be placed first. In a row of 400 dp with buttons 70 wide, the middles are at 400 - 15
    // - 35 = 350 and 350 - 35 - 10 - 35 = 270.
    playButton->setPosition({m_size.width - countGap * dp - playButton->width() / 2, y});
    playButton->performAction.connect(*this, [this] { play.emit(); });
    const Handle<FlatButton> likeButton = make("heart_full.png", "LIKE", &m_likeIcon);
    likeButton->setPosition(
        {playButton->x - playButton->width() / 2 - buttonGap * dp - likeButton->width() / 2, y});
    likeButton->performAction.connect(*this, [this] { like.emit(); });
}

// Recolours the icon in the LIKE button only; the number of likes is set separately, through
// setLikeCount.
void PortalSongRow::setLiked(bool isLiked) {
    m_likeIcon->tint = isLiked ? likeColor : Color::grey(0.5);
}

void PortalSongRow::setLikeCount(int count) {
    m_likes->setText(std::to_string(count));
}

void PortalSongRow::setPlayCount(int count) {
    m_plays->setText(std::to_string(count));
}

} // namespace virelle
