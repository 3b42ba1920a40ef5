#pragma once

#include "engine/display/DisplayObject.h"
#include "engine/graphics/TextLayout.h"

namespace virelle {

/// A text in one font and colour. Its size is known as soon as it is made or changed.
class Text : public DisplayObject {
public:
    /// Copies of the text that peep out above and below it.
    struct Emboss {
        Color highlight = Color::white(0.5);
        Color shadow = Color::black(0.5);
    };

    struct Options {
        std::string text;
        Font font = Font::System;
        double fontSize = 16;
        Color color;
        double x = 0;
        double y = 0;
        double anchorX = 0.5;
        double anchorY = 0.5;
        /// Lines wrap at this width, which is then the object's width. 0: one line per line break.
        double width = 0;
        /// The text is cut at this height. 0: as high as it needs.
        double height = 0;
        TextAlign align = TextAlign::Left;
        /// A text wider than this, as a long translation may be, is set in a smaller size.
        std::optional<double> maxWidth;
        std::optional<Emboss> emboss;
    };

    explicit Text(const Options& options);

    Color color;
    std::optional<Emboss> emboss;

    const std::string& text() const { return m_layout->text(); }
    void setText(std::string text);
    const TextStyle& style() const { return m_style; }
    void setStyle(const TextStyle& style);
    void setFontSize(double fontSize);
    void setMaxWidth(std::optional<double> maxWidth);
    const TextLayout& layout() const { return *m_layout; }

    Bounds localBounds() const override { return Bounds::centred(m_layout->size()); }

protected:
    void recordContent(DisplayList& list, const DrawState& state) const override;

private:
    void layOut(std::string text);

    TextStyle m_style;
    std::optional<double> m_maxWidth;
    std::shared_ptr<const TextLayout> m_layout;
};

} // namespace virelle
