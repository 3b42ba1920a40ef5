/*
 * Lays out one song row from both ends: title, author and glyphs from the left, and the play
 * button, heart and level text from the right edge inwards. The play button and the heart are
 * plain drawings, each with an invisible touch area that emits playTapped or heartTapped; the
 * owner decides what happens next. Selection recolours the glyphs in place, but the heart and
 * level are fixed when the row is built.
 */
#include "screens/songbook/older/OlderSongRow.h"

#include "core/Device.h"
#include "engine/display/Rectangle.h"
#include "engine/display/Text.h"
#include "music/SongRecord.h"
#include "screens/songbook/SongbookStyle.h"
#include "screens/songbook/older/OlderSongbookSizes.h"
#include "ui/Palette.h"
#include "ui/sprite/Sprite.h"
#include "ui/widget/IconLabel.h"

namespace virelle {

namespace {

namespace sizes = olderSongbook;
namespace style = songbookStyle;

// In dp.
constexpr double playWidth = 96;
constexpr double heartWidth = 48;
constexpr double levelWidth = 70;
constexpr double glyphX = 46;
constexpr double glyphHeight = 18;
constexpr double pressedScale = 1.1;
constexpr Color glyphColor = Color::hex(0xc8963c);

// The area is not drawn but still takes touches. It is centred on the row's middle line, since y
// is left at 0.
DisplayObject& addTouchArea(Group& parent, Size size, double x) {
    auto& area = parent.add<Rectangle>({.x = x, .width = size.width, .height = size.height});
    area.isVisible = false;
    area.isHitTestable = true;
    return area;
}

/// The round end "btn_style_basic_a.png" closes a blue bar on both sides.
void addPlayFace(Group& parent, Size size) {
    // For the 96 by 34 dp play button the bar is 62 dp wide, which leaves 17 dp at each side for
    // the round ends.
    const double middle = size.width - size.height;
    parent.add<Rectangle>({.width = middle, .height = size.height, .color = palette::blue});
    for (const double side : {-1.0, 1.0}) {
        auto& end = parent.add<Sprite>({.name = "btn_style_basic_a.png",
                                        .height = size.height,
                                        .color = palette::blue,
                                        .x = side * middle / 2,
                                        .anchorX = 1});
        // The left end keeps its scale and the right one is mirrored. Both are anchored at their
        // inner edge, so they grow outwards from the bar.
        end.xScale *= -side;
    }
}

double titleWidth(Size rowSize) {
    return 0.4 * rowSize.width;
}

} // namespace

OlderSongRow::OlderSongRow(const SongRecord& song, const Options& options)
    : RowCard(options.rowSize, song.title, titleWidth(options.rowSize)) {
    addSubtitle(song.author);
    for (const auto& [glyph, y] :
         {std::pair{"shape_songname_result.png", -12.0}, {"shape_author_result.png", 12.0}}) {
        m_glyphs.push_back(&add<Sprite>({.name = glyph,
                                         .height = glyphHeight * dp,
                                         .color = glyphColor,
                                         .x = glyphX * dp,
                                         .y = y * dp}));
    }
    // The origin is the row's left edge, so this is the inner right edge from which the columns
    // are counted back.
    const double right = options.rowSize.width - (RowCard::sideMargin + sizes::margin) * dp;
    addPlayButton(right);
    // The columns touch without gaps: play takes the last 96 dp before the edge, the heart the
    // next 48 and the level the 70 after that.
    const double heartCentre = right - (playWidth + heartWidth / 2) * dp;
    addHeart(heartCentre, options.isFavorite);
    add<Text>({.text = options.levelText,
               .fontSize = 14 * dp,
               .color = style::muted,
               .x = heartCentre - (heartWidth / 2 + levelWidth / 2) * dp,
               .maxWidth = levelWidth * dp});
}

void OlderSongRow::setSelected(bool isSelected) {
    RowCard::setSelected(isSelected);
    // The glyphs belong to this class, so the base call above does not recolour them.
    for (Sprite* glyph : m_glyphs)
        glyph->tint = isSelected ? style::accent : glyphColor;
}

void OlderSongRow::resetZoom() {
    m_play->setScale(1);
}

Point OlderSongRow::playButtonPosition() const {
    // The button is a direct child, so this point is in the row's own coordinates and must be
    // converted before use elsewhere.
    return m_play->position();
}

Group& OlderSongRow::addPlayButtonFace(Group& parent) {
    // Needs no row, which lets the tutorial layer draw the same face by itself.
    Group& face = parent.add<Group>();
    addPlayFace(face, {playWidth * dp, sizes::buttonHeight * dp});
    face.add<IconLabel>({.icon = Sprite::Options{.name = "btn_play.png", .height = 20 * dp},
                         .label = {.text = "Play", .font = Font::SystemBold, .fontSize = 15 * dp},
                         .gap = 2 * dp});
    return face;
}

void OlderSongRow::addPlayButton(double right) {
    const double height = sizes::buttonHeight * dp;
    m_play = &addPlayButtonFace(*this);
    m_play->x = right - playWidth / 2 * dp;
    auto& area = addTouchArea(*this, {playWidth * dp, height}, m_play->x);
    // Returns false, unlike the tap below: it only swells the button and leaves the touch
    // unclaimed.
    area.touch.connect(*this, [this](const TouchEvent& event) {
        m_play->setScale(event.isRelease() ? 1 : pressedScale);
        return false;
    });
    area.tap.connect(*this, [this](const TapEvent&) {
        playTapped.emit();
        return true;
    });
}

void OlderSongRow::addHeart(double centre, bool isFavorite) {
    // The picture is chosen once, so a changed favourite shows only after the row is drawn anew.
    add<Sprite>({.name = isFavorite ? "btn_favorites_on.png" : "btn_favorites_off.png",
                 .height = 26 * dp,
                 .x = centre});
    // About 48 by 58 dp, much larger than the 26 dp heart, so that it is easy to hit.
    auto& area = addTouchArea(*this, {heartWidth * dp, sizes::songRowHeight * 0.9 * dp}, centre);
    area.tap.connect(*this, [this](const TapEvent&) {
        heartTapped.emit();
        return true;
    });
}

} // namespace virelle
