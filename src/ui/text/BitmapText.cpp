/*
 * Keeps the text beside its glyphs, so that a change of font can set it again.
 */
#include "ui/text/BitmapText.h"

namespace virelle {

BitmapText::BitmapText(BitmapFont& font) : m_font(font), m_content(add<Group>()) {}

void BitmapText::setText(std::string text) {
    m_text = std::move(text);
    m_font->format(m_content, m_text);
}

void BitmapText::setFont(BitmapFont& font) {
    if (m_font.refersTo(font))
        return;
    m_font = font;
    // The glyphs are new, so a fill colour has to be set again.
    m_font->format(m_content, m_text);
}

void BitmapText::setAlignment(TextAlign alignment) {
    // The row is centred on the group's origin: at a width of 80, Left moves it by 40, to span 0
    // to 80.
    const double half = m_content.width() / 2;
    if (alignment == TextAlign::Center)
        m_content.x = 0;
    else
        m_content.x = alignment == TextAlign::Left ? half : -half;
}

} // namespace virelle
