#include "screens/harness/MenuIOS.h"

#include "core/Device.h"
#include "ui/Ui.h"
#include "ui/floating/FloatButtonManagerViolin.h"
#include "ui/sprite/Sprite.h"

namespace virelle {

namespace {

constexpr double iconSize = 22;

/// The general rows have no disc colour of their own.
const Color generalColor = Color::rgb(60, 143, 237);

} // namespace

MenuIOS::MenuIOS(Ui& ui, const Options& options) {
    const MenuData data = MenuData::getData(options.mode);
    FloatButtonManagerViolin::Options menu{.yDirection = options.yDirection,
                                           .reverse = options.xDirection > 0};
    menu.buttons.push_back(
        {.normalIcon =
             options.icon ? options.icon
                          : Visual(Sprite::Options{.name = "float_btn_add.png", .height = 16 * dp}),
         .backgroundColor = Color::rgb(245, 166, 35)});
    const auto addRows = [&](const std::vector<MenuItem>& items, std::optional<Color> color) {
        for (const MenuItem& item : items) {
            menu.buttons.push_back(
                {.normalIcon = Sprite::Options{.name = item.icon,
                                               .image = item.imageIcon,
                                               .height = iconSize * dp,
                                               .color = Color::white()},
                 .backgroundColor = color.value_or(item.buttonColor),
                 .label = ui.getString(item.label),
                 .action = [this, action = item.action] { selected.emit(action); }});
        }
    };
    addRows(data.featured, std::nullopt);
    addRows(data.general, generalColor);
    add<FloatButtonManagerViolin>(menu);
}

} // namespace virelle
