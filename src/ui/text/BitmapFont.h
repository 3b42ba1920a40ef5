#pragma once

#include "engine/base/Handle.h"
#include "engine/graphics/Color.h"

#include <optional>
#include <string>
#include <vector>

namespace virelle {

class Group;
class Image;

/// Sets short texts, in practice numbers, in atlas frames: one for each character, named by the
/// prefix, the character and the suffix. Several BitmapTexts may share one font.
class BitmapFont : public Owner {
public:
    struct Options {
        /// Those that can be drawn, one byte each.
        std::string characters;
        std::string prefix;
        std::string suffix;
        /// Of the first glyph ever drawn, whose scale all later ones share. By default its own.
        std::optional<double> fontHeight;
        double characterSpacing = 0;
    };

    explicit BitmapFont(Options options);

    /// Replaces the group's children by the glyphs, centred on its origin and on one bottom line.
    /// Throws for a character that the font lacks.
    void format(Group& row, const std::string& text);
    /// Tints the text that was formatted last.
    void setFillColor(Color color);

private:
    Image& addGlyph(Group& row, char character);

    Options m_options;
    std::optional<double> m_scaleAll;
    std::vector<Handle<Image>> m_images;
};

} // namespace virelle
