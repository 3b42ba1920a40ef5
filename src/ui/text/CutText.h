#pragma once

namespace virelle {

class Text;

/// Makes a text one line no wider than that, by putting "..." in place of its end.
void cutLongStringInTextObject(Text& text, double maxWidth);

} // namespace virelle
