/*
 * Turns a found file into a song record whose title is the file name without a trailing ".mid":
 * "take1.mid" becomes "take1", while "take1.MID" stays whole.
 */
#include "screens/songbook/model/RecordEntry.h"

#include <string_view>

namespace virelle {

SongRecord recordEntry(const FoundFile& file) {
    constexpr std::string_view extension = ".mid";
    std::string title = file.name;
    if (title.ends_with(extension))
        title.resize(title.size() - extension.size());
    return {.file = file.name,
            .title = std::move(title),
            .author = "My Songs",
            .localPath = file.path,
            .isRecord = true};
}

} // namespace virelle
