/*
 * Draws one row of a language list and switches its mark. The constructor places the flag, the
 * name and the radio mark from left to right on the row's middle line, and setIsMarked then
 * changes the shade and the radio picture together, so the two cannot disagree.
 */
#include "screens/shell/LanguageRow.h"

#include "core/Device.h"
#include "screens/shell/UiLanguages.h"

namespace virelle {

namespace {

constexpr double margin = 20;
constexpr double flagToName = 16;
constexpr double flagShare = 0.65;

Sprite::Options radioMark(std::string name) {
    return {.name = std::move(name), .height = 22 * dp};
}

} // namespace

LanguageRow::LanguageRow(const UiLanguage& language, Size size)
    : m_shade(add<Rectangle>({.width = size.width,
                              .height = size.height,
                              .anchorX = 0,
                              .anchorY = 0,
                              .color = Color::black(0.07)})),
      m_tickButton(add<Widget>(Widget::NoTouch)) {
    const double middle = size.height / 2;
    // The flag scales with the row, 31.2 dp high in one of 48 dp, and the name starts from its
    // measured right edge, so flags of different widths keep the same gap.
    const auto& flag = add<Sprite>({.image = language.flag,
                                    .height = flagShare * size.height,
                                    .x = margin * dp,
                                    .y = middle,
                                    .anchorX = 0});
    add<Text>({.text = language.name,
               .fontSize = 16 * dp,
               .color = Color::grey(0.2),
               .x = flag.boundsInParent().right + flagToName * dp,
               .y = middle,
               .anchorX = 0});

    // Both states have to be registered before setIsMarked picks one of them by name.
    m_tickButton.addDisplayStates({{"active", radioMark("language_radio_on.png")},
                                   {"normal", radioMark("language_radio_off.png")}});
    m_tickButton.y = middle;
    alignInParent(m_tickButton, {.right = size.width - margin * dp});
    // A new row starts unmarked; whoever creates it marks it afterwards if it is the selected one.
    setIsMarked(false);
}

void LanguageRow::setIsMarked(bool isMarked) {
    m_shade.isVisible = isMarked;
    m_tickButton.setDisplayState(isMarked ? "active" : "normal");
}

} // namespace virelle
