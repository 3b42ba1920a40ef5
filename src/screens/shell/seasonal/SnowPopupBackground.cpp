/*
 * Composes a winter scene from tinted pictures around a ground line, then scales the whole to the
 * requested width. Fixed tables place the mounds and trees, while the random source picks the
 * reindeer layout and scatters the flakes. Pieces are laid out in dp first, so the final scaling
 * has to come after all of them.
 */
#include "screens/shell/seasonal/SnowPopupBackground.h"

#include "core/Device.h"
#include "engine/display/Rectangle.h"
#include "engine/system/Random.h"
#include "ui/sprite/Sprite.h"

#include <cmath>
#include <span>

namespace virelle {

namespace {

// In dp.
constexpr double groundWidth = 500;
constexpr double groundHeight = 3;

struct TreeLayout {
    double x;
    double height;
    double bottom;
};

// Negative bottoms lift a picture above the ground line, as y grows downward.
constexpr TreeLayout popupPines[] = {
    {-194, 40, -8}, {-159, 23, -12}, {65, 15, -11}, {190, 25, -12}};
constexpr TreeLayout resultPines[] = {{-230, 35, -15}, {-200, 25, -10}, {260, 30, -17}};
constexpr TreeLayout reindeerLayouts[2][2] = {{{138, 22, -10}, {159, 14, -13}},
                                              {{90, 22, -12}, {111, 14, -11}}};

/// A whole number of pixels from `low` dp to `high` dp, both included, each cut toward zero.
int pixelsBetween(Random& random, double low, double high) {
    // At a dp of 1.5, the range 1.5 to 3.5 becomes 2.25 to 5.25 and is cut to 2 to 5 whole pixels.
    return random.integer(static_cast<int>(std::trunc(low * dp)),
                          static_cast<int>(std::trunc(high * dp)));
}

} // namespace

SnowPopupBackground::SnowPopupBackground(Random& random, const Options& options)
    : m_tint(options.color.value_or(Color::white())) {
    add<Rectangle>(
        {.width = groundWidth * dp, .height = groundHeight * dp, .anchorY = 1, .color = m_tint});

    // The small mounds stand a pixel up, on the ground line's top rather than beside it.
    constexpr double onePixelUp = -1;
    // This mound and its mirrored partner are anchored at the outer ends, -276 and 276, so they
    // reach past the 500 dp ground line and set the width of the scene.
    addPiece({"christmas_bg1.png", -276, 30, 0, true});
    // The first pair fixes the element type, which lets the others be plain braces.
    for (const auto& [x, height] :
         {std::pair{-147.0, 16.0}, {-69, 14}, {0, 9}, {78, 14}, {174, 15}})
        addPiece({"christmas_bg2.png", x, height, onePixelUp});
    addPiece({"christmas_bg1.png", 276, 28, 0, true, true});

    // The tables differ in length, four trees against three, so both are turned into spans to give
    // the choice one type.
    const std::span<const TreeLayout> pines = options.isResultPopup
                                                  ? std::span<const TreeLayout>(resultPines)
                                                  : std::span<const TreeLayout>(popupPines);
    for (const TreeLayout& pine : pines)
        addPiece({"christmast_pine.png", pine.x, pine.height, pine.bottom * dp});
    // One index selects a pair of reindeer, so positions from the two layouts do not mix.
    for (const TreeLayout& deer : reindeerLayouts[random.index(2)])
        addPiece({"christmas_reindeer.png", deer.x, deer.height, deer.bottom * dp});

    addFlakes(random);
    // Measures the pieces added so far; one added later would be scaled but not counted, and could
    // stick out of the requested width.
    setScale(options.width / localBounds().width());
}

// The bottom is passed on unscaled, unlike x and height, so callers multiply by dp themselves
// where they mean dp.
void SnowPopupBackground::addPiece(const Piece& piece) {
    auto& sprite = add<Sprite>({.image = piece.image,
                                .height = piece.height * dp,
                                .color = m_tint,
                                .x = piece.x * dp,
                                .y = piece.bottom,
                                .anchorX = piece.isLeftAnchored ? 0.0 : 0.5,
                                .anchorY = 1});
    // Flips around the anchor: a left-anchored picture at 276 then extends leftward, back into the
    // scene.
    if (piece.isMirrored)
        sprite.xScale = -sprite.xScale;
}

void SnowPopupBackground::addFlakes(Random& random) {
    constexpr double alphaSteps = 7;
    const int count = random.integer(10, 15);
    for (int i = 0; i < count; ++i) {
        // Size, x, y and alpha are drawn in this order; changing it gives another scene for the
        // same random sequence.
        const int size = pixelsBetween(random, 1.5, 3.5);
        const int x = pixelsBetween(random, -250, 250);
        const int y = pixelsBetween(random, -20, -12);
        auto& flake = add<Sprite>({.image = "page_indicator.png",
                                   .width = static_cast<double>(size),
                                   .color = m_tint,
                                   .x = static_cast<double>(x),
                                   .y = static_cast<double>(y)});
        // Eight steps of opacity, from 0.3 to 1.0.
        flake.alpha = 0.3 + 0.1 * random.integer(0, alphaSteps);
    }
}

} // namespace virelle
