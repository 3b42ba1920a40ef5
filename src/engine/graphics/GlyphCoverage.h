#pragma once

namespace virelle {

class TextLayout;

/// False when no installed font has one of the text's characters, which is then drawn as a box.
bool hasEveryGlyph(const TextLayout& layout);

} // namespace virelle
