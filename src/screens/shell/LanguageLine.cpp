#include "screens/shell/LanguageLine.h"

#include "core/Device.h"
#include "screens/shell/UiLanguages.h"
#include "ui/layout/Align.h"
#include "ui/widget/Visual.h"

namespace virelle {

namespace {

constexpr double underlineRatio = 1.1;
constexpr double tapAreaRatio = 1.2;

} // namespace

LanguageLine::LanguageLine(const UiLanguage& language) {
    auto& flag = add<Sprite>({.image = language.flag, .width = 36 * dp});
    auto& names = add<Text>({.text = language.engName + " (" + language.name + ")",
                             .font = Font::SystemBold,
                             .fontSize = 18 * dp});
    alignRelatively(flag, names, 20 * dp);

    const auto& underline = add<Rectangle>({.x = names.boundsInParent().left,
                                            .y = 18 * dp,
                                            .width = underlineRatio * names.width(),
                                            .height = 1 * dp,
                                            .anchorX = 0,
                                            .color = Color::white(0.8)});
    const Bounds rule = underline.boundsInParent();
    alignInParent(add<Sprite>({.name = "triangle.png", .height = 8 * dp}),
                  {.right = rule.right, .bottom = rule.top - 1 * dp});

    add<Rectangle>({.width = tapAreaRatio * width(),
                    .height = tapAreaRatio * height(),
                    .color = Color::transparent()});
}

} // namespace virelle
