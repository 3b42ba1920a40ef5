/*
 * Draws the violin's body and derives the places of strings, bands and key button from its scaled
 * size. `addBackdrop` must come before `zoom` and `boardOffset`, which both measure the body. The
 * position of the strings also decides which edge the controls take.
 */
#include "screens/notes/board/TabletProfile.h"

#include "core/Device.h"
#include "core/settings/ApplicationSettings.h"
#include "screens/controls/SongbookButton.h"
#include "ui/layout/Align.h"
#include "ui/sprite/Sprite.h"

namespace virelle {

namespace {

// Shares of the screen's width.
constexpr double bodyWidth = 1.13;
constexpr double firstFretX = 0.69;

// Shares of the body's picture. The anchor lies on the screen's top edge.
constexpr Point bodyAnchor{0.8, 0.383};
constexpr double stringMargin = 0.043;
constexpr double stringGap = 0.0485;
constexpr double bandY = 0.118;
constexpr Point keyOffset{-0.06, 0.115};

// Centred strings leave the controls at the bottom, just as strings at the top do.
bool hasControlsOnTop(const SettingValues& settings) {
    return settings.stringOptIndex == StringsPosition::Bottom;
}

} // namespace

void TabletProfile::applyDefaults(ApplicationSettings& settings) const {
    // A position already set is neither changed nor saved again.
    if (settings.stringOptIndex)
        return;
    settings.stringOptIndex = StringsPosition::Top;
    settings.saveSettings();
}

void TabletProfile::addBackdrop(Group&, Group& board) {
    // The anchor lies at 0.8 of both the picture's and the screen's width, so zooming scales the
    // body around a point that stays put.
    m_body = board.add<Sprite>({.image = "body_tab2.jpg",
                                .x = bodyAnchor.x * screenBounds().width(),
                                .anchorX = bodyAnchor.x,
                                .anchorY = bodyAnchor.y});
}

BoardLayout TabletProfile::zoom(double ratio) {
    const double width = screenBounds().width();
    // Runs from 0.77 at -1 to 1.55 at 1. The body follows by half, from 0.885 to 1.275.
    const double factor = 1 + ratio * (ratio > 0 ? 0.55 : 0.23);
    const double scale = eased(factor, 0.5);
    m_body->scaleToWidth(bodyWidth * width * scale);
    // Measured after the scaling, because the heights below are shares of the body at its new
    // size.
    const Size body = bodySize();

    BoardLayout layout;
    const double firstFret = firstFretX * width;
    // The negative share draws the first fret slightly to the left as the board grows, to 0.967 of
    // its place at a factor of 1.55.
    layout.spreadBands(firstFret * eased(factor, -0.06), 0.97 * firstFret * scale);
    double bandShare = 0.35;
    for (BoardLayout::Band& band : layout.bands) {
        bandShare -= 0.005;
        // The body's height already contains `scale`. Dividing it out lets the centre follow 60%
        // of the zoom instead, 1.33 at a factor of 1.55.
        band.center.y = bandY * body.height / scale * eased(factor, 0.6);
        band.size.height = bandShare * 0.621 * body.height;
    }
    for (std::size_t i = 0; i < layout.strings.size(); ++i) {
        // Index 0 is row 4, the lowest string at 0.043 + 3 * 0.0485 = 0.1885 of the body's height,
        // and index 3 lies at 0.043.
        const auto row = static_cast<double>(layout.strings.size() - i);
        layout.strings[i] = {.y = (stringMargin + (row - 1) * stringGap) * body.height,
                             .thickness = (40 + 4 * row) * deviceScale * scale};
    }
    layout.buttonSize = layout.bands[0].size.width;
    layout.keyPosition = {m_body->x + keyOffset.x * body.width, keyOffset.y * body.height};
    layout.keyScale = {eased(factor, 0.4), scale};
    return layout;
}

double TabletProfile::boardOffset(const SettingValues& settings, const BoardLayout& layout) const {
    // The block ends one margin below the lowest string, at 0.2315 of the body's height, and the
    // slack is what the screen has left. The body is measured as it is now, so `layout` must come
    // from the latest `zoom`.
    const double blockHeight = layout.strings.front().y + stringMargin * bodySize().height;
    const double slack = screenBounds().height() - blockHeight;
    if (settings.stringOptIndex == StringsPosition::Center)
        return slack / 2;
    return settings.stringOptIndex == StringsPosition::Bottom ? slack : 0;
}

MenuButton::Edge TabletProfile::menuEdge(const SettingValues& settings) const {
    return hasControlsOnTop(settings) ? MenuButton::Edge::Top : MenuButton::Edge::Bottom;
}

void TabletProfile::placeSongbookButton(const SettingValues& settings,
                                        SongbookButton& button) const {
    button.place(settings.handOption == Hand::Left ? Hand::Right : Hand::Left,
                 hasControlsOnTop(settings) ? SongbookButton::Edge::Top
                                            : SongbookButton::Edge::Bottom);
}

double TabletProfile::recordLabelGap() const {
    return 10 * dp;
}

} // namespace virelle
