#pragma once

#include "engine/graphics/Font.h"
#include "engine/graphics/Geometry.h"

#include <memory>
#include <string>

namespace virelle {

struct TextStyle {
    Font font = Font::System;
    /// The em size, in content units.
    double fontSize = 16;
    /// Lines wrap at this width, which is then the layout's width. 0: as wide as the text.
    double width = 0;
    /// The text is cut at this height, which is then the layout's height. 0: as high as the text.
    double height = 0;
    TextAlign align = TextAlign::Left;

    bool operator==(const TextStyle&) const = default;
};

/// A text shaped and broken into lines. It never changes; only the drawing code sees its glyphs.
class TextLayout {
public:
    struct Glyphs;

    TextLayout(std::string text, const TextStyle& style);
    ~TextLayout();

    const std::string& text() const { return m_text; }
    const TextStyle& style() const { return m_style; }
    /// An empty text is one line high.
    Size size() const { return m_size; }
    int lineCount() const { return m_lineCount; }
    /// Where a caret before that byte of a one-line text stands, from the left edge.
    double caretX(std::size_t byteOffset) const;
    const Glyphs& glyphs() const { return *m_glyphs; }

private:
    std::string m_text;
    TextStyle m_style;
    Size m_size;
    int m_lineCount = 0;
    std::unique_ptr<Glyphs> m_glyphs;
};

} // namespace virelle
