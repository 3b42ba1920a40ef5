/*
 * Composes the picture that a player shares of their rank, in one of three layouts chosen in the
 * constructor by rank and by the neighbouring records. The layouts place RankCards at fixed
 * coordinates around the origin and share the helpers for song title, rank banner and rank title.
 * The country flag is read from a file and is left out when it can't be had.
 */
#include "screens/community/sharing/PictureSharingBuilder.h"

#include "core/language/Localizer.h"
#include "engine/Platform.h"
#include "engine/display/Rectangle.h"
#include "engine/display/Text.h"
#include "engine/graphics/PictureLibrary.h"
#include "online/Online.h"
#include "online/country/RegionHelper.h"
#include "screens/community/leaderboard/Rank.h"
#include "screens/community/sharing/RankCard.h"
#include "ui/Ui.h"
#include "ui/layout/Align.h"
#include "ui/sprite/Sprite.h"

namespace virelle {

namespace {

using Style = RankCard::Style;

constexpr Text::Emboss titleEmboss{.highlight = Color::grey(0.3), .shadow = Color::black(0.6)};
constexpr double widestLine = 1080;
constexpr double flagHeight = 38;
constexpr double flagGap = 15;
constexpr double flagBorder = 2;

// Empty while the region helper has no filename for the flag; callers must cope with that.
std::optional<Picture> loadCountryFlag(const Online& online) {
    const auto& filename = online.regionHelper.countryFlagFilename();
    if (!filename)
        return std::nullopt;
    return PictureLibrary::loadFile(online.ui.platform.folders.documents / *filename);
}

} // namespace

PictureSharingBuilder::PictureSharingBuilder(Online& online, SharePictureData data)
    : m_online(online), m_data(std::move(data)),
      m_background(add<Sprite>({.image = "sharing_bg.png", .scale = 1})) {
    // Asked for before a layout is built, since addFlagAndRankTitle looks for the file.
    online.regionHelper.downloadCountryFlag();
    const RecordSet& records = m_data.recordData;
    // Rank 1 has its own layout. The one with neighbours needs both records, as buildTop100
    // dereferences them unchecked; a player with nobody below therefore gets the single card, even
    // with a high rank.
    if (m_data.rankNumber == 1)
        buildTop1();
    else if (m_data.rankNumber <= lastNumberedRank && records.rightUp && records.rightDown)
        buildTop100();
    else
        buildTopOver100();
}

void PictureSharingBuilder::buildTop1() {
    addCentredSongTitle();
    auto& card = add<RankCard>(m_online, m_data.recordData.me, 1, Style::Winner);
    card.setPosition({42, -18});
    // Measured after setPosition, because the cup is placed relative to the card's final edges.
    const Bounds frame = card.boundsInParent();
    add<Sprite>({.image = "sharing_cup_rank_1.png",
                 .scale = 1,
                 .x = frame.left - 15,
                 .y = frame.bottom - 20,
                 .anchorY = 1});
    addFlagAndRankTitle({0, 155}, widestLine);
}

void PictureSharingBuilder::buildTop100() {
    // The banner column is centred on this x: with a width of 430 it spans -565 to -135, left of
    // the cards.
    constexpr double bannerX = -350;
    constexpr double bannerColumnWidth = 430;
    add<Text>({.text = m_data.songTitle,
               .fontSize = 30,
               .x = bannerX,
               .y = -210,
               .width = bannerColumnWidth,
               .align = TextAlign::Center,
               .emboss = titleEmboss});
    addRankFlag({bannerX, -40});
    addFlagAndRankTitle({bannerX, 106}, bannerColumnWidth);

    constexpr double cardsX = 222;
    // Binds by position, so the names must follow the order of the members in RecordSet.
    const auto& [me, rightUp, rightDown] = m_data.recordData;
    const int rank = m_data.rankNumber;
    add<RankCard>(m_online, me, rank, Style::Own).setPosition({cardsX, -56});
    // The neighbours' ranks are derived from the player's: for rank 40 the cards show 39 above and
    // 41 below.
    add<RankCard>(m_online, *rightUp, rank - 1, Style::Up).setPosition({cardsX, -212});
    add<RankCard>(m_online, *rightDown, rank + 1, Style::Down).setPosition({cardsX, 103});
}

void PictureSharingBuilder::buildTopOver100() {
    constexpr double bannerX = -382;
    constexpr double bannerColumnWidth = 370;
    addCentredSongTitle();
    add<RankCard>(m_online, m_data.recordData.me, m_data.rankNumber, Style::Single).x = 156;
    addRankFlag({bannerX, -10});
    addFlagAndRankTitle({bannerX, 122}, bannerColumnWidth);
}

void PictureSharingBuilder::addCentredSongTitle() {
    add<Text>({.text = m_data.songTitle,
               .fontSize = 32,
               .y = -208,
               .maxWidth = widestLine,
               .emboss = titleEmboss});
}

void PictureSharingBuilder::addRankFlag(Point position) {
    const Localizer& localizer = m_online.ui.localizer;
    auto& banner = add<Group>();
    banner.setPosition(position);
    auto& cloth = banner.add<Sprite>({.image = "sharing_flag_rank.png", .scale = 1});
    // The caption may take 70% of the cloth's width, so a long translation stays on the banner.
    banner.add<Text>({.text = localizer.toUpperCase(localizer.getString(StringKey::TITLE_RANK)),
                      .font = Font::SystemBold,
                      .fontSize = 17,
                      .color = Color::rgb(190, 100, 24),
                      .y = -58,
                      .maxWidth = 0.7 * cloth.width()});
    banner.add<Text>(
        {.text = rankText(m_data.rankNumber), .font = Font::SystemBold, .fontSize = 58});
}

// Adds nothing without a rank title. The title first gets the full width, which it keeps if there
// is no flag.
void PictureSharingBuilder::addFlagAndRankTitle(Point position, double maxWidth) {
    if (!m_data.rankTitle)
        return;
    auto& group = add<Group>();
    group.setPosition(position);
    auto& title =
        group.add<Text>({.text = *m_data.rankTitle, .fontSize = 20, .maxWidth = maxWidth});
    const auto picture = loadCountryFlag(m_online);
    if (!picture)
        return;

    auto& flag = group.add<Image>(*picture);
    flag.scaleToHeight(flagHeight);
    const double flagWidth = flag.boundsInParent().width();
    // The flag's width depends on its proportions, so it is measured after scaling. With 430
    // available and a flag 57 wide, the title gets 430 - 57 - 15 = 358.
    title.setMaxWidth(maxWidth - flagWidth - flagGap);
    alignRelatively(flag, title, flagGap);
    // Created after the alignment, which settles flag.x. A flag 57 by 38 gets a rectangle of 61 by
    // 42, and sending it to the back leaves 2 showing on each side.
    auto& border = group.add<Rectangle>(
        {.x = flag.x, .width = flagWidth + 2 * flagBorder, .height = flagHeight + 2 * flagBorder});
    border.toBack();
}

} // namespace virelle
