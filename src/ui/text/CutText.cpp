#include "ui/text/CutText.h"

#include "engine/display/Text.h"
#include "engine/io/Text.h"

#include <algorithm>

namespace virelle {

namespace {

constexpr std::size_t charactersPerCut = 2;
/// More than any line holds. Other players choose their names, so one may be of any length.
constexpr std::size_t mostCharacters = 120;

} // namespace

void cutLongStringInTextObject(Text& text, double maxWidth) {
    const std::string whole = replaceAll(text.text(), "\n", " ");
    std::size_t kept = std::min(characterCount(whole), mostCharacters);
    if (const std::string line = shorten(whole, kept); line != text.text())
        text.setText(line);
    while (text.width() > maxWidth && kept > 0) {
        kept -= std::min(kept, charactersPerCut);
        text.setText(shorten(whole, kept));
    }
}

} // namespace virelle
