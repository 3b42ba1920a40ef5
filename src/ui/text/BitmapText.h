#pragma once

#include "engine/display/Group.h"
#include "engine/graphics/Font.h"
#include "ui/text/BitmapFont.h"

namespace virelle {

/// A row of glyphs of a BitmapFont, at first empty and centred on its origin.
///
///     view.add<BitmapText>(m_pointsFont).setText("+15");
class BitmapText : public Group {
public:
    explicit BitmapText(BitmapFont& font);

    const std::string& getText() const { return m_text; }
    void setText(std::string text);
    void setFont(BitmapFont& font);
    /// Goes through the font, so call it right after `setText`.
    void setFillColor(Color color) { m_font->setFillColor(color); }
    /// Puts that side of the present row on the origin. A later text keeps the row's centre.
    void setAlignment(TextAlign alignment);

private:
    Handle<BitmapFont> m_font;
    Group& m_content;
    std::string m_text;
};

} // namespace virelle
