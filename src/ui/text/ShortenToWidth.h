#pragma once

namespace virelle {

class Text;

/// Cuts the end off a text that is too wide, two whole characters at a time, and appends "...".
void shortenToWidth(Text& text, double width);

} // namespace virelle
