/*
 * Turns the options shared by NewText and ScollText into a box width and text settings, filling in
 * absent values only when asked.
 */
#include "ui/text/TextBoxOptions.h"

#include "core/Device.h"

namespace virelle {

double TextBoxOptions::boxWidth() const {
    return width.value_or(device().nativeWidth);
}

Text::Options TextBoxOptions::textOptions() const {
    return {.text = text,
            .font = font,
            .fontSize = size.value_or(32 * deviceScale),
            .color = textColor};
}

} // namespace virelle
