/*
 * Rates the density of a melody, sorts old song files into category folders and tests single song
 * files. The functions share no state: what they need comes in as arguments, and the messages go
 * out through the given print function. File trouble is passed over or reported in the result, so
 * that a run over many songs can go on.
 */
#include "screens/harness/CatalogueChecks.h"

#include "music/LoadedSong.h"

#include <algorithm>

namespace virelle::catalogueChecks {

std::optional<int> levelOf(std::span<const MelodyStep> melody, double* density) {
    if (melody.empty())
        return std::nullopt;
    // Measured from the first step to the last, so silence before or after the melody does not
    // count. Five steps over 2000 ticks give 2.5, which is level 2.
    const double span = melody.back().tick - melody.front().tick;
    const double stepsPerThousandTicks = span > 0
                                             ? 1000.0 * static_cast<double>(melody.size()) / span
                                             : std::numeric_limits<double>::infinity();
    if (density)
        *density = stepsPerThousandTicks;
    if (stepsPerThousandTicks < 2)
        return 1;
    // Both limits belong to level 2: exactly 2 and exactly 3 steps give 2.
    return stepsPerThousandTicks > 3 ? 3 : 2;
}

std::string folderNameOf(const std::string& category) {
    std::string name;
    // Each blank or apostrophe gives its own underscore, so "Kids' Songs" becomes "Kids__Songs".
    // Different names can end up as one folder, as "A-B" and "AB" do.
    for (const char c : category) {
        if (c == ' ' || c == '\'')
            name += '_';
        else if (c != '"' && c != '-' && c != ',')
            name += c;
    }
    return name;
}

void sortOldSongs(const Path& root, std::span<const Category> categories, const Print& print) {
    const Path oldSongs = root / "oldsongs";
    print("chdir=\t" + std::string(isFolder(oldSongs) ? "true" : "false"));
    if (!isFolder(oldSongs))
        return print("no oldsongs folder: nothing sorted");
    for (const Category& category : categories) {
        const std::string folder = folderNameOf(category.name);
        print(folder);
        if (!isSafePathComponent(folder))
            continue;
        if (!isFolder(oldSongs / folder)) {
            print("create directory:\t" + folder);
            createFolder(oldSongs / folder);
        }
        for (const std::string& song : category.songs) {
            const Path source = oldSongs / "songs" / song;
            // A song that is not in the "songs" folder is left out without a message.
            if (!isSafePathComponent(song) || !isFile(source))
                continue;
            print("copy file:\t" + song);
            // With an error code the copy does not throw, and the loop goes on to the next song.
            // The line printed above therefore tells of an attempt. A copy from an earlier run is
            // overwritten.
            std::error_code error;
            std::filesystem::copy_file(source, oldSongs / folder / song,
                                       std::filesystem::copy_options::overwrite_existing, error);
        }
    }
}

// Missing gives nothing, while unreadable or too short gives false, so callers must tell an empty
// result from a false one.
std::optional<bool> checkFile(const Path& root, const std::string& folder, const std::string& name,
                              const Print& print) {
    constexpr std::uintmax_t shortest = 3;
    // The two are joined without a separator, so a folder has to bring its own "/" at the end.
    const Path file = root / (folder + name);
    if (!isFile(file)) {
        print("FILE NOT FOUND: " + name);
        return std::nullopt;
    }
    const auto content = readFile(file);
    if (!content) {
        print("CANNOT OPEN FILE:" + name);
        return false;
    }
    // A file of 3 bytes fails and one of 4 passes.
    if (content->size() <= shortest) {
        print("INVALID FILE:" + name);
        return false;
    }
    return true;
}

} // namespace virelle::catalogueChecks
