/*
 * Lays a text out whenever its words or style change, and records it as one drawing step, or three
 * when embossed. The setters that change the layout all end in layOut, which replaces the shared
 * layout and never alters one that a display list may still hold.
 */
#include "engine/display/Text.h"

#include "engine/graphics/DisplayList.h"

#include <algorithm>

namespace virelle {

namespace {

// Glyph widths are not quite proportional to the size, so a text is shrunk a little more than
// the arithmetic asks.
constexpr double shrinkMargin = 0.98;
// At font size 48 the copies shift by 2; below 24 the shift stays at 1.
constexpr double embossPerFontSize = 1.0 / 24;

} // namespace

Text::Text(const Options& options)
    : color(options.color),
      emboss(options.emboss), m_style{options.font, options.fontSize, options.width, options.height,
                                      options.align},
      m_maxWidth(options.maxWidth) {
    setPosition({options.x, options.y});
    setAnchor(options.anchorX, options.anchorY);
    layOut(options.text);
}

void Text::setText(std::string text) {
    if (text != this->text())
        layOut(std::move(text));
}

void Text::setStyle(const TextStyle& style) {
    m_style = style;
    layOut(text());
}

void Text::setFontSize(double fontSize) {
    m_style.fontSize = fontSize;
    layOut(text());
}

void Text::setMaxWidth(std::optional<double> maxWidth) {
    m_maxWidth = maxWidth;
    layOut(text());
}

void Text::layOut(std::string text) {
    m_layout = std::make_shared<TextLayout>(std::move(text), m_style);
    // Wrapped text is never shrunk, nor is any when the limit is absent, zero or negative.
    if (m_style.width > 0 || !m_maxWidth || *m_maxWidth <= 0 || width() <= *m_maxWidth)
        return;
    TextStyle smaller = m_style;
    // At size 16, a text 200 wide with a limit of 100 gets 16 × 0.98 × 100 / 200 = 7.84. The style
    // keeps 16, so a shorter text later returns to full size.
    smaller.fontSize *= shrinkMargin * *m_maxWidth / width();
    m_layout = std::make_shared<TextLayout>(m_layout->text(), smaller);
}

void Text::recordContent(DisplayList& list, const DrawState& state) const {
    if (text().empty())
        return;
    const Point topLeft{-width() / 2, -height() / 2};
    if (emboss) {
        // As y grows downwards, the highlight peeps out below and the shadow above. The text
        // itself must come last to lie over both.
        const Point depth{0, std::max(1.0, m_style.fontSize * embossPerFontSize)};
        list.steps.push_back({state, draw::Text{m_layout, topLeft + depth, emboss->highlight}});
        list.steps.push_back({state, draw::Text{m_layout, topLeft - depth, emboss->shadow}});
    }
    list.steps.push_back({state, draw::Text{m_layout, topLeft, color}});
}

} // namespace virelle
