/*
 * Builds one face from a background sprite and an icon with its label, and hands it to
 * ActionZoomButton as the "normal" face. The setters reach back into that face through `ownFace`,
 * so colours and text change without a new one.
 */
#include "ui/button/ButtonWithFloatBackground.h"

#include "core/Device.h"
#include "ui/widget/IconLabel.h"

namespace virelle {

namespace {

Visual iconOf(const ButtonWithFloatBackground::Options& options) {
    if (options.icon.empty())
        return options.iconObject;
    return Sprite::Options{.name = options.icon, .height = options.iconHeight.value_or(16 * dp)};
}

} // namespace

class ButtonWithFloatBackground::Face : public Group {
public:
    using Options = ButtonWithFloatBackground::Options;

    explicit Face(const Options& options)
        : background(add<Sprite>({.name = "setting_btn_default.png", .color = options.bgColor})),
          pair(add<IconLabel>({.icon = iconOf(options),
                               .label = {.text = options.label,
                                         .font = options.font,
                                         .fontSize = options.fontSize.value_or(16 * dp)},
                               .gap = 6 * dp})),
          tintedIcon(options.icon.empty() ? nullptr : static_cast<Image*>(pair.icon())) {
        // Without a given size, a pair 80 dp wide gets a background of 112 by 36 dp.
        background.scaleToSize(
            {options.width.value_or(pair.width() + 32 * dp), options.height.value_or(36 * dp)});
    }

    // The order of these members counts: the background is added first, to lie behind the pair,
    // and `tintedIcon` is read from the finished pair.
    Sprite& background;
    IconLabel& pair;
    // Null when the icon came as an object. For a frame name `iconOf` makes a Sprite, which is
    // what the static cast relies on.
    Image* const tintedIcon;
};

ButtonWithFloatBackground::ButtonWithFloatBackground(const Options& options)
    : ActionZoomButton({.normal = Visual::of<Face>(options)}) {
    setLabelColor(options.labelColor);
}

void ButtonWithFloatBackground::setBackgroundColor(Color color) {
    ownFace().background.tint = color;
}

void ButtonWithFloatBackground::setLabelColor(Color color) {
    ownFace().pair.label().color = color;
    if (Image* icon = ownFace().tintedIcon)
        icon->tint = color;
}

void ButtonWithFloatBackground::setLabel(std::string text) {
    ownFace().pair.setText(std::move(text));
}

ButtonWithFloatBackground::Face& ButtonWithFloatBackground::ownFace() const {
    // The unchecked cast holds because the constructor passes a Face as the normal visual.
    return static_cast<Face&>(face());
}

} // namespace virelle
