/*
 * Builds the icon and the text into a single Visual and hands it to FlatButton as its face, adding
 * no behaviour of its own.
 */
#include "ui/button/IconTextFlatButton.h"

#include "core/Device.h"
#include "ui/widget/IconLabel.h"

namespace virelle {

namespace {

// A free function, because the face has to be ready before the base class is constructed. Icon and
// text take the same colour, and an omitted size falls back here.
Visual iconAndText(const IconTextFlatButton::Options& options) {
    const Sprite::Options icon{.name = options.sprite,
                               .height = options.iconSize.value_or(24 * dp),
                               .color = options.color};
    return Visual::of<IconLabel>({.icon = icon,
                                  .label = {.text = options.text,
                                            .font = options.font,
                                            .fontSize = options.fontSize.value_or(14 * dp),
                                            .color = options.color},
                                  .gap = options.gap.value_or(8 * dp)});
}

} // namespace

IconTextFlatButton::IconTextFlatButton(const Options& options)
    : FlatButton({.object = iconAndText(options),
                  .height = options.buttonHeight,
                  .padding = 8 * dp,
                  .pressEffect = true}) {}

} // namespace virelle
