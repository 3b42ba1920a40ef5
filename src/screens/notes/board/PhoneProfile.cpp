/*
 * Draws the phone's instrument and works out, for a given zoom, where the bands, strings, buttons
 * and key button go. `addBackdrop` must run first, since `zoom` and `setMirrored` reach through
 * the handles it fills. `boardOffset` then reads the strings' places from the layout that `zoom`
 * returned.
 */
#include "screens/notes/board/PhoneProfile.h"

#include "core/Device.h"
#include "core/settings/ApplicationSettings.h"
#include "screens/controls/SongbookButton.h"
#include "ui/layout/Align.h"
#include "ui/sprite/Sprite.h"

namespace virelle {

namespace {

/// The seven columns that the songs need, as large as they get.
constexpr double defaultZoom = 0.99;

// Shares of the screen.
constexpr Size neckSize{0.9, 0.95};
constexpr double neckRight = 0.895;
constexpr double tailTagWidth = 0.085;
constexpr double noteSpace = 1 / 11.4;

/// How far each string moves down as the zoom factor grows by 1, in design units.
constexpr std::array<double, NoteGrid::stringCount> stringSpread{40, 20, -20, -40};

// The lower hole mirrors the upper one across a horizontal line. The opposite rotation alone would
// only give a half-turned copy, so its `yScale` is negated as well.
void addSoundhole(Group& board, bool isUpper) {
    const Bounds screen = screenBounds();
    auto& hole = board.add<Sprite>({.name = "note_shape_soundhole.png", .scale = dp / 3});
    hole.rotation = isUpper ? -90 : 90;
    hole.yScale *= isUpper ? 1 : -1;
    alignInParent(hole, isUpper ? Edges{.right = screen.right, .top = screen.top}
                                : Edges{.right = screen.right, .bottom = screen.bottom});
}

} // namespace

void PhoneProfile::applyDefaults(ApplicationSettings& settings) const {
    // Only an unset zoom is filled in, so a zoom already chosen stays.
    if (!settings.zoomPlayNote)
        settings.zoomPlayNote = defaultZoom;
}

void PhoneProfile::addBackdrop(Group& behind, Group& board) {
    const auto [width, height] = screenBounds().size();
    behind.add<Sprite>({.image = "bkg_mobile.jpg",
                        .width = width,
                        .height = height,
                        .x = width / 2,
                        .y = height / 2});
    m_neck = board.add<Sprite>(
        {.name = "neck_mobile.png", .x = neckRight * width, .y = height / 2, .anchorX = 1});
    m_tailTag = board.add<Sprite>(
        {.name = "metal_tag_mobile.png", .x = (1 + neckRight) / 2 * width, .y = height / 2});
    addSoundhole(board, true);
    addSoundhole(board, false);
}

BoardLayout PhoneProfile::zoom(double ratio) {
    const auto [width, height] = screenBounds().size();
    // Runs from 0.78 at -1, through 1 at 0, to 1.3 at 1.
    const double factor = 1 + ratio * (ratio > 0 ? 0.3 : 0.22);
    const double neckHeight = neckSize.height * height;
    // The neck keeps its width and follows only 40% of the zoom in height: a factor of 1.3 makes
    // it 1.12 times as high.
    m_neck->scaleToSize({neckSize.width * width, neckHeight * eased(factor, 0.4)});
    m_tailTag->scaleToWidth(tailTagWidth * width * eased(factor, 0.5));

    BoardLayout layout;
    // 0.965 * 0.895 - 1 / 11.4 puts the first fret at about 0.776 of the screen's width, whatever
    // the zoom.
    const double firstFret = (0.965 * neckRight - noteSpace) * width;
    layout.spreadBands(firstFret, 0.97 * firstFret * factor);
    double bandShare = 0.88;
    for (BoardLayout::Band& band : layout.bands) {
        // Lowered before its use, so the first band gets 0.87 of the neck's height and each later
        // one 0.01 less.
        bandShare -= 0.01;
        band.center.y = height / 2;
        band.size.height = bandShare * neckHeight * eased(factor, 0.5);
    }
    for (std::size_t i = 0; i < layout.strings.size(); ++i) {
        // Index 0 is row 4, the lowest on the screen at 4/5 of the height, and index 3 lies at
        // 1/5. The spread is symmetrical, so zooming in widens the gaps around a fixed middle: at
        // 1.3 the outer strings each move out by 12 design units.
        const auto row = static_cast<double>(layout.strings.size() - i);
        layout.strings[i] = {.y = row * height / 5 + stringSpread[i] * deviceScale * (factor - 1),
                             .thickness = (50 + 4 * row) * deviceScale * eased(factor, 0.5)};
    }
    // Divides the full factor out of the band's width and puts 55% of it back, 1.165 at a factor
    // of 1.3.
    layout.buttonSize = layout.bands[0].size.width / factor * eased(factor, 0.55);
    layout.keyPosition = {firstFret + 0.27 * noteSpace * width, height / 2};
    layout.keyAnchorX = 0;
    layout.keyScale = Point{1.1, 1.1} * eased(factor, 0.4);
    return layout;
}

void PhoneProfile::setMirrored(bool isMirrored) {
    // A mirrored board flips x, and flipping y too turns that into a half turn, so the letters do
    // not read backwards. Setting the value from `xScale`, not negating it, makes repeated calls
    // harmless.
    m_tailTag->yScale = isMirrored ? -m_tailTag->xScale : m_tailTag->xScale;
}

double PhoneProfile::boardOffset(const SettingValues& settings, const BoardLayout& layout) const {
    // The board may move until its outermost string is half a string gap from the screen's edge.
    // At factor 1 that is 1/5 - 1/10 = 1/10 of the height, up or down.
    const double halfGap = (layout.strings[0].y - layout.strings[1].y) / 2;
    const double slack = layout.strings.back().y - halfGap;
    if (settings.stringOptIndex == StringsPosition::Top)
        return -slack;
    return settings.stringOptIndex == StringsPosition::Bottom ? slack : 0;
}

MenuButton::Edge PhoneProfile::menuEdge(const SettingValues&) const {
    return MenuButton::Edge::Side;
}

void PhoneProfile::placeSongbookButton(const SettingValues& settings,
                                       SongbookButton& button) const {
    button.place(settings.handOption);
}

double PhoneProfile::recordLabelGap() const {
    return 15 * dp;
}

} // namespace virelle
