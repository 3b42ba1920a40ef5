/*
 * Shortens a path by trying ever shorter beginnings until the caller's test accepts one. A path
 * with fewer than two separators is returned whole, even if it doesn't fit.
 */
#include "screens/shell/settings/ShortPath.h"

#include "engine/io/Text.h"

#include <algorithm>

namespace virelle {

std::string shortenPath(const std::string& path,
                        const std::function<bool(const std::string&)>& fits) {
    constexpr char separators[] = "/\\";
    const std::size_t last = path.find_last_of(separators);
    if (last == path.find_first_of(separators) || fits(path))
        return path;

    const std::size_t cut = path.find_last_of(separators, last - 1);
    const std::string head = path.substr(0, cut);
    const std::string tail = "..." + path.substr(cut);
    // For "/sdcard/Music/fonts/a.sf2" the head has 13 characters; keeping 11 gives
    // "/sdcard/Mus.../fonts/a.sf2". The minimum keeps the unsigned count from wrapping below zero.
    for (std::size_t kept = characterCount(head); kept > 0;
         kept -= std::min<std::size_t>(kept, 2)) {
        if (std::string text = firstCharacters(head, kept) + tail; fits(text))
            return text;
    }
    return tail;
}

} // namespace virelle
