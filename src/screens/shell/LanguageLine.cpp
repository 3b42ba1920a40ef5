/*
 * Builds one line from a language's flag, its two names, a thin rule and a small triangle, all in
 * the constructor. The steps depend on each other: flag and names are placed as a pair, the rule
 * and triangle are measured from the names, and the tap area from everything before it.
 */
#include "screens/shell/LanguageLine.h"

#include "core/Device.h"
#include "screens/shell/UiLanguages.h"
#include "ui/layout/Align.h"
#include "ui/widget/Visual.h"

namespace virelle {

namespace {

// In dp.
constexpr double widestNames = 230;
constexpr double flagGap = 16;
constexpr double arrowRoom = 28;

constexpr Color gold = Color::hex(0xf6c453);
constexpr double tapAreaRatio = 1.2;

} // namespace

LanguageLine::LanguageLine(const UiLanguage& language) {
    auto& flag = add<Sprite>({.image = language.flag, .width = 36 * dp});
    auto& names = add<Text>({.text = language.engName + " (" + language.name + ")",
                             .font = Font::SystemBold,
                             .fontSize = 18 * dp,
                             .maxWidth = widestNames * dp});
    alignRelatively(flag, names, flagGap * dp);
    // The rule reaches 28 dp past the names, so the pair moves 14 dp left to keep the whole
    // centred.
    flag.x -= arrowRoom * dp / 2;
    names.x -= arrowRoom * dp / 2;

    const Bounds text = names.boundsInParent();
    const double right = text.right + arrowRoom * dp;
    // Anchored at its right end, the rule runs back to the left edge of the names and leaves the
    // flag without a line.
    add<Rectangle>({.x = right,
                    .y = 17 * dp,
                    .width = right - text.left,
                    .height = 1 * dp,
                    .anchorX = 1,
                    .color = gold.withAlpha(0.7)});
    add<Sprite>(
        {.name = "triangle.png", .height = 8 * dp, .color = gold, .x = right, .anchorX = 1});

    // Added last because width() and height() measure the group as it stands: content 300 dp wide
    // gets a tap area of 360 dp.
    add<Rectangle>({.width = tapAreaRatio * width(),
                    .height = tapAreaRatio * height(),
                    .color = Color::transparent()});
}

} // namespace virelle
