/*
 * Lays out a text as a row of glyph images, each placed against the one before it. `m_images`
 * holds the glyphs of the latest `format` only, which are the ones that `setFillColor` reaches.
 */
#include "ui/text/BitmapFont.h"

#include "engine/display/Group.h"
#include "ui/layout/Align.h"
#include "ui/sprite/Sprite.h"

namespace virelle {

BitmapFont::BitmapFont(Options options) : m_options(std::move(options)) {}

void BitmapFont::format(Group& row, const std::string& text) {
    row.removeAllChildren();
    m_images.clear();
    for (const char character : text) {
        Image& glyph = addGlyph(row, character);
        if (!m_images.empty()) {
            const Bounds previous = m_images.back()->boundsInParent();
            alignInParent(glyph, {.left = previous.right + m_options.characterSpacing,
                                  .bottom = previous.bottom});
        }
        m_images.emplace_back(glyph);
    }

    // A row that spans -10 to 30 has its centre at 10 and is moved to span -20 to 20.
    const double centre = row.localBounds().center().x;
    for (const Handle<Image>& glyph : m_images)
        glyph->x -= centre;
}

void BitmapFont::setFillColor(Color color) {
    for (const Handle<Image>& glyph : m_images) {
        if (glyph)
            glyph->tint = color;
    }
}

Image& BitmapFont::addGlyph(Group& row, char character) {
    if (m_options.characters.find(character) == std::string::npos)
        throw std::invalid_argument(std::string("BitmapFont: no glyph for ") + character);
    auto& glyph = row.add<Image>(spriteFrame(m_options.prefix + character + m_options.suffix));
    // Set once and then kept: with a font height of 30, a first glyph 60 high gives 0.5, and a
    // later one 40 high is drawn 20 high.
    if (!m_scaleAll)
        m_scaleAll = m_options.fontHeight.value_or(glyph.height()) / glyph.height();
    glyph.setScale(*m_scaleAll);
    return glyph;
}

} // namespace virelle
