#include "screens/notes/guide/RepeatBadge.h"

#include "core/Device.h"
#include "engine/display/Text.h"
#include "ui/sprite/Sprite.h"

namespace virelle {

RepeatBadge::RepeatBadge() {
    const auto& pin = add<Sprite>({.name = "count.png"});
    m_number = &add<Text>(
        {.font = Font::System, .fontSize = 16 * deviceScale, .y = -0.1 * pin.contentHeight()});
}

void RepeatBadge::setCount(int count) {
    m_number->setText(std::to_string(count));
}

void RepeatBadge::setMirrored(bool isMirrored) {
    m_number->xScale = isMirrored ? -1 : 1;
}

} // namespace virelle
