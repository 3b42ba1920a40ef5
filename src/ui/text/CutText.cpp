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

void cutToFit(Text& text, const std::string& whole, const std::function<bool(const Text&)>& fits) {
    text.setText(whole);
    if (fits(text))
        return;
    // The longest start that fits, found by halving.
    std::size_t fitting = 0;
    std::size_t tooMany = characterCount(whole);
    while (tooMany - fitting > 1) {
        const std::size_t middle = (fitting + tooMany) / 2;
        text.setText(firstCharacters(whole, middle) + "...");
        (fits(text) ? fitting : tooMany) = middle;
    }
    text.setText(firstCharacters(whole, fitting) + "...");
}

} // namespace virelle
