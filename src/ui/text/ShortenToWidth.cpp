/*
 * Trims a text in place, measuring after each cut and shortening the original string each time so
 * that the dots do not pile up; it stops at zero characters even if the text is still too wide.
 */
#include "ui/text/ShortenToWidth.h"

#include "engine/display/Text.h"
#include "engine/io/Text.h"

#include <algorithm>

namespace virelle {

void shortenToWidth(Text& text, double width) {
    constexpr std::size_t step = 2;
    const std::string whole = text.text();
    for (std::size_t kept = characterCount(whole); kept > 0 && text.width() > width;) {
        kept -= std::min(kept, step);
        text.setText(shorten(whole, kept));
    }
}

} // namespace virelle
