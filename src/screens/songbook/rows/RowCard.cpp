/*
 * Draws the card and its texts, and keeps two flags, selected and pressed, from which paint
 * derives every colour. Whatever changes a flag must call paint afterwards.
 */
#include "screens/songbook/rows/RowCard.h"

#include "core/Device.h"
#include "engine/display/Rectangle.h"
#include "engine/display/Text.h"
#include "screens/songbook/SongbookStyle.h"
#include "ui/text/NewText.h"

namespace virelle {

namespace {

namespace style = songbookStyle;

// In dp, the title sits this far above the row's middle and the subtitle as far below it.
constexpr double lineOffset = 12;
constexpr Color pressedCard = Color::hex(0xe4e1d9);

} // namespace

RowCard::RowCard(Size rowSize, const std::string& title, double titleWidth)
    : m_card(add<Rectangle>({.x = rowSize.width / 2,
                             .width = rowSize.width - 2 * sideMargin * dp,
                             .height = rowSize.height - 2 * endMargin * dp,
                             .cornerRadius = 10 * dp})),
      m_title(addTitle(title, titleWidth)) {
    y = rowSize.height / 2;
    // Everything but a release counts as pressed. Answering false lets the touch travel on, so the
    // list can still scroll and select.
    m_card.touch.connect(*this, [this](const TouchEvent& event) {
        m_isPressed = !event.isRelease();
        paint();
        return false;
    });
    paint();
}

void RowCard::setSelected(bool isSelected) {
    m_isSelected = isSelected;
    paint();
}

Text& RowCard::addSubtitle(const std::string& text) {
    m_subtitle = add<Text>({.text = text,
                            .fontSize = 13 * dp,
                            .color = style::muted,
                            .x = style::textLeft * dp,
                            .y = lineOffset * dp,
                            .anchorX = 0});
    return *m_subtitle;
}

Text& RowCard::addTitle(const std::string& title, double titleWidth) {
    auto& box = add<NewText>(
        {.width = titleWidth, .text = title, .size = 15 * dp, .font = Font::SystemBold});
    box.setPosition({style::textLeft * dp + titleWidth / 2, -lineOffset * dp});
    // Content is centred in its box, so this moves it to the left edge. With room for 200 and a
    // text of 120 the shift is -40, which puts the text's left end at -100, the edge of the box. A
    // text of 260 shifts by +30 and also starts there.
    box.content().x = (box.content().width() - titleWidth) / 2;
    return box.content();
}

void RowCard::paint() {
    const Color resting = m_isSelected ? style::selectedCard : style::ivory;
    // Selection outranks a press: a selected card does not darken under the finger.
    m_card.color = m_isPressed && !m_isSelected ? pressedCard : resting;
    m_card.stroke = {.width = m_isSelected ? 2 * dp : 0, .color = style::gold};
    m_title.color = m_isSelected ? style::accent : style::ink;
    // The constructor paints before a subtitle can exist.
    if (m_subtitle)
        m_subtitle->color = m_isSelected ? style::accent : style::muted;
}

} // namespace virelle
