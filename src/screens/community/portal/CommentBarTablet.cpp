/*
 * Builds a side panel for one shared song: who shared it, buttons to like, preview and play it,
 * and its comments, newest first. createView has to run before the methods that fill the panel, as
 * they write into the objects it makes. addSongData then fills everything from a record, and
 * clearSong empties it again. The buttons act on m_song: like and play go out as signals, while
 * the preview runs through the shared SongPreview. The comment rows are drawn from m_comments by
 * their index.
 */
#include "screens/community/portal/CommentBarTablet.h"

#include "core/Core.h"
#include "core/Device.h"
#include "core/Utilities.h"
#include "core/language/Localizer.h"
#include "engine/Platform.h"
#include "engine/display/Line.h"
#include "engine/display/Rectangle.h"
#include "engine/display/Text.h"
#include "engine/io/Text.h"
#include "engine/views/TableView.h"
#include "online/Online.h"
#include "online/account/User.h"
#include "screens/Services.h"
#include "screens/play/PartFetcher.h"
#include "sound/SongPreview.h"
#include "sound/Sound.h"
#include "ui/button/ActionZoomButton.h"
#include "ui/button/ButtonWithFloatBackground.h"
#include "ui/sprite/Sprite.h"
#include "ui/text/CutText.h"

#include <algorithm>

namespace virelle {

namespace {

// In dp.
constexpr double margin = 16;
constexpr double textColumn = 70;
constexpr double shadowWidth = 4;
constexpr double titleMiddle = 25;
constexpr double avatarX = 31;
constexpr double avatarBelowTitle = 30;
constexpr double likeBelowAvatar = 50;
constexpr double buttonWidth = 85;
constexpr double buttonGap = 10;
constexpr double dividerBelowLike = 45;
constexpr double playFromRight = 35;
constexpr double labelBelowPlay = 25;
constexpr double listBelowLabel = 15;
constexpr double listBottomRoom = 55;
constexpr double commentRowHeight = 70;
constexpr double commentAvatarX = 34;

constexpr Color likeColor = Color::rgb(242, 97, 119);
constexpr Color playColor = Color::rgb(245, 166, 35);
constexpr Color quiet = Color::grey(0.5);

constexpr EpochMilliseconds justNow = 120'000;
constexpr EpochMilliseconds minute = 60'000;
constexpr EpochMilliseconds day = 86'400'000;
// A month counts as 30 days and a year as 365.
constexpr EpochMilliseconds month = 2'592'000'000;
constexpr EpochMilliseconds year = 31'536'000'000;

std::string counted(EpochMilliseconds count, const char* unit) {
    return std::to_string(count) + " " + unit + (count == 1 ? " ago" : "s ago");
}

} // namespace

CommentBarTablet::CommentBarTablet(Services& services) : m_services(services) {}

// Units are tried from the largest down, and a day, month or year has to be exceeded before it is
// used: exactly one day still reads "1440mins ago". There is no step for hours, so three of them
// read "180mins ago". Two minutes or less gives "Just now", and so does a time later than now,
// since the difference is negative.
std::string CommentBarTablet::getCommentEslapsedTime(EpochMilliseconds time,
                                                     EpochMilliseconds now) {
    const EpochMilliseconds elapsed = now - time;
    if (elapsed <= justNow)
        return "Just now";
    if (elapsed > year)
        return counted(elapsed / year, "year");
    if (elapsed > month)
        return counted(elapsed / month, "month");
    if (elapsed > day)
        return counted(elapsed / day, "day");
    return std::to_string(elapsed / minute) + "mins ago";
}

// Works from top to bottom, placing parts by those made before them, so the order of the steps
// matters. Nothing is removed first, so a second call would add a second set of everything.
void CommentBarTablet::createView(const Options& options) {
    m_width = options.width;
    const double height = options.height;
    add<Rectangle>({.width = m_width, .height = height, .anchorX = 0, .anchorY = 0});
    add<Rectangle>({.x = -shadowWidth * dp,
                    .width = shadowWidth * dp,
                    .height = height,
                    .anchorX = 0,
                    .anchorY = 0,
                    .gradient = Gradient{Color::transparent(), Color::black(0.2),
                                         Gradient::Direction::Right}});
    const Font bold = m_services.core.localizer.getFontConfig().bold;
    // The avatar's place is measured from the bottom of this placeholder. That happens once, so
    // later titles do not move what is below.
    m_songTitle = add<Text>({.text = "title",
                             .font = bold,
                             .fontSize = 16 * dp,
                             .color = Color::grey(0.2),
                             .x = margin * dp,
                             .y = titleMiddle * dp,
                             .anchorX = 0,
                             .maxWidth = 0.9 * m_width});
    m_avatarGroup = add<Group>();
    m_avatarGroup->setPosition(
        {avatarX * dp, m_songTitle->boundsInParent().bottom + avatarBelowTitle * dp});
    m_nameObject = add<Text>({.fontSize = 13 * dp,
                              .color = quiet,
                              .x = textColumn * dp,
                              .y = m_avatarGroup->y,
                              .anchorX = 0,
                              .maxWidth = 0.7 * m_width});

    const double likeY = m_avatarGroup->y + likeBelowAvatar * dp;
    createLikeButton(likeY);
    createPreviewButton();
    const double dividerY = likeY + dividerBelowLike * dp;
    add<Line>({.points = {{0, dividerY}, {m_width, dividerY}},
               .stroke = {.width = 2, .color = Color::grey(0.8)}});
    // Centred on the divider, and added after it so that the button covers the line.
    createPlayButton(dividerY);

    const double labelMiddle = dividerY + labelBelowPlay * dp;
    add<Text>({.text = "Comments",
               .font = bold,
               .fontSize = 14 * dp,
               .color = Color::grey(0.2),
               .x = margin * dp,
               .y = labelMiddle,
               .anchorX = 0});
    // The list starts 15 dp under the label's middle and its height leaves out 55, so it ends 40
    // dp above the panel's lower edge. In a panel too low for that, the height is held at 1
    // instead of going negative.
    m_listComments =
        add<TableView>({.top = labelMiddle + listBelowLabel * dp,
                        .width = m_width,
                        .height = std::max(height - labelMiddle - listBottomRoom * dp, 1.0),
                        .isBounceEnabled = false,
                        .onRowRender = [this](TableRow& row) { onRowRender(row); }});
}

void CommentBarTablet::createLikeButton(double y) {
    m_likeButton =
        add<ButtonWithFloatBackground>({.label = "LIKE",
                                        .font = m_services.core.localizer.getFontConfig().bold,
                                        .fontSize = 13 * dp,
                                        .icon = "heart_full.png",
                                        .iconHeight = 14 * dp,
                                        .labelColor = quiet,
                                        .width = buttonWidth * dp,
                                        .bgColor = Color::grey(0.98)});
    m_likeButton->setPosition({(margin + buttonWidth / 2) * dp, y});
    // A tap only reports the song and its row, or 0 when no row is held; setLikeButtonState
    // changes the button's look.
    m_likeButton->performAction.connect(*this, [this] {
        if (m_song)
            likeSong.emit(m_song->songId, m_songIndex.value_or(0));
    });
}

void CommentBarTablet::createPreviewButton() {
    auto& icon = add<Group>();
    // setListening shows one of these two at a time: m_stopIcon while no preview is marked as
    // running, and the square in m_listeningIcon while one is.
    m_stopIcon = icon.add<Group>();
    m_stopIcon->add<Sprite>({.name = "preview_3.png", .height = 14 * dp, .color = quiet});
    m_listeningIcon = icon.add<Group>();
    m_listeningIcon->add<Rectangle>({.width = 12 * dp, .height = 12 * dp, .color = quiet});
    m_listeningIcon->isVisible = false;
    m_previewButton =
        add<ButtonWithFloatBackground>({.label = "LISTEN",
                                        .font = m_services.core.localizer.getFontConfig().bold,
                                        .fontSize = 13 * dp,
                                        .iconObject = icon,
                                        .labelColor = quiet,
                                        .width = buttonWidth * dp,
                                        .bgColor = Color::grey(0.98)});
    // Placed from the like button, which therefore has to exist already: 58.5 + 85 + 10 puts the
    // middle at 153.5 dp.
    m_previewButton->setPosition(
        {m_likeButton->x + (buttonWidth + buttonGap) * dp, m_likeButton->y});
    m_previewButton->performAction.connect(*this, [this] {
        if (m_isListening)
            return stopPreview();
        previewSong();
    });
}

void CommentBarTablet::createPlayButton(double y) {
    auto& face = add<Group>();
    const double height = 50 * dp;
    face.add<Sprite>(
        {.name = "float_btn_bkg.png", .height = height, .color = playColor, .anchorY = 0.42});
    face.add<Sprite>({.name = "btn_play.png", .height = 14 * dp});
    auto& play = add<ActionZoomButton>({.normal = face});
    play.setPosition({m_width - playFromRight * dp, y});
    play.performAction.connect(*this, [this] {
        if (m_song)
            playSong.emit(*m_song);
    });
}

void CommentBarTablet::addSongData(const SharedSongRecord& record, std::size_t rowIndex) {
    // Goes first because the callback below writes the author into the song set here.
    setSong(record);
    m_songTitle->setText(record.title);
    m_nameObject->setText("");
    m_avatarGroup->removeAllChildren();
    // The panel may be gone when the name arrives, hence the Handle, and clearSong may have
    // emptied m_song, hence the test. The author is stored as shown, with "Shared by " in front.
    addUserInfo(record.uid, *m_avatarGroup, [self = Handle(*this)](const std::string& name) {
        if (!self)
            return;
        self->m_nameObject->setText("Shared by " + name);
        if (self->m_song)
            self->m_song->author = self->m_nameObject->text();
    });
    addComment(record.comment);
    const std::optional<std::string>& firebaseId = m_services.online.user.userData.firebaseId;
    // Without a firebaseId there is nobody to look for among the likes, so the song counts as not
    // liked.
    setLikeButtonState(firebaseId && record.isLikedBy(*firebaseId));
    m_songIndex = rowIndex;
}

// With m_song empty, like and play do nothing and no new preview can start.
void CommentBarTablet::clearSong() {
    m_song.reset();
    m_songIndex.reset();
    m_songTitle->setText("");
    m_nameObject->setText("");
    m_avatarGroup->removeAllChildren();
    addComment({});
    setLikeButtonState(false);
}

void CommentBarTablet::setSong(const SharedSongRecord& record) {
    m_song = PortalSong{.songId = record.songId,
                        .title = record.title,
                        .violinFile = record.songPath,
                        .revision = record.revision};
}

// Replaces the whole list. New rows are inserted only once m_comments is complete and sorted, as
// onRowRender reads it by index. The map yields comments by id, and the stable sort keeps that
// order among those with the same time.
void CommentBarTablet::addComment(const std::map<std::string, SharedSongComment>& comments) {
    m_listComments->deleteAllRows();
    m_comments.clear();
    for (const auto& [id, comment] : comments)
        m_comments.push_back(comment);
    std::ranges::stable_sort(m_comments, std::greater{}, &SharedSongComment::time);
    for (std::size_t count = m_comments.size(); count > 0; --count)
        m_listComments->insertRow(
            {.rowHeight = commentRowHeight * dp,
             .rowColor = {.normal = Color::transparent(), .over = Color::transparent()}});
}

void CommentBarTablet::onRowRender(TableRow& row) {
    // Index 0 is the newest comment. at() throws for a row without a comment, so rows and comments
    // must stay equal in number.
    const SharedSongComment& comment = m_comments.at(row.index());
    const Bounds bounds = row.localBounds();
    const double width = bounds.width();
    const double height = bounds.height();
    auto& avatar = row.add<Group>();
    avatar.setPosition({commentAvatarX * dp, 0.3 * height});
    // The name begins at 70 dp and may end 80 dp short of the right edge. The time is set from
    // that edge with a margin of 16, which leaves it 64 dp before the two touch.
    auto& name = row.add<Text>({.font = m_services.core.localizer.getFontConfig().bold,
                                .fontSize = 14 * dp,
                                .color = Color::grey(0.3),
                                .x = textColumn * dp,
                                .y = 0.3 * height,
                                .anchorX = 0,
                                .anchorY = 1,
                                .maxWidth = width - 150 * dp});
    const EpochMilliseconds now = getUtcTimeInMilis(m_services.platform.calendar);
    row.add<Text>({.text = getCommentEslapsedTime(comment.time, now),
                   .fontSize = 13 * dp,
                   .color = quiet,
                   .x = width - margin * dp,
                   .y = 0.3 * height,
                   .anchorX = 1,
                   .anchorY = 1});
    auto& text = row.add<Text>({.text = comment.comment,
                                .fontSize = 13 * dp,
                                .color = quiet,
                                .x = textColumn * dp,
                                .y = 0.37 * height,
                                .anchorX = 0,
                                .anchorY = 0,
                                .width = width - 90 * dp});
    // A long comment is cut to the row.
    cutToFit(text, comment.comment,
             [height](const Text& shown) { return shown.height() <= 0.65 * height; });
    // The row may be deleted before the writer's name is known, hence the Handle. Until then the
    // name stays empty.
    addUserInfo(comment.uid, avatar, [name = Handle(name)](const std::string& writer) {
        if (name)
            name->setText(writer);
    });
}

void CommentBarTablet::setLikeButtonState(bool isLiked) {
    m_likeButton->setBackgroundColor(isLiked ? likeColor : Color::white());
    m_likeButton->setLabelColor(isLiked ? Color::white() : quiet);
    m_likeButton->setLabel(isLiked ? "UNLIKE" : "LIKE");
}

// Changes only the flag and the icons; the sound itself is left to previewSong and stopPreview.
void CommentBarTablet::setListening(bool isListening) {
    m_isListening = isListening;
    m_listeningIcon->isVisible = isListening;
    m_stopIcon->isVisible = !isListening;
}

void CommentBarTablet::previewSong() {
    if (!m_song)
        return;
    // Looked up before anything changes, so without a record the button and a running preview stay
    // as they are.
    const auto record = PartFetcher(m_services).sharedSongRecord(*m_song);
    if (!record)
        return;
    setListening(true);
    SongPreview& preview = m_services.sound.songPreview;
    // The player is shared, so what it is playing is stopped before the new song starts.
    preview.stopPreview();
    preview.previewSong(*record, *this);
}

// Does not ask for m_song, so a preview can still be stopped after clearSong.
void CommentBarTablet::stopPreview() {
    setListening(false);
    m_services.sound.songPreview.stopPreview();
}

} // namespace virelle
