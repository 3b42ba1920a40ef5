#pragma once

#include "engine/io/Files.h"

#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace virelle {

struct MelodyStep;

/// The pure parts of the harness's checks of the song catalogue.
namespace catalogueChecks {

/// 1 below two steps a thousand ticks, 3 above three, else 2. A melody of one step, which spans
/// no ticks, counts as dense. Nothing for a melody without steps.
std::optional<int> levelOf(std::span<const MelodyStep> melody, double* density = nullptr);

/// The folder name of a category: blanks and apostrophes become "_", double quotes, hyphens and
/// commas go.
std::string folderNameOf(const std::string& category);

/// A category of an older song folder, and its song files.
struct Category {
    std::string name;
    std::vector<std::string> songs;
};

using Print = std::function<void(const std::string&)>;

/// Copies the songs of "<root>/oldsongs/songs/" into a folder for each category beside it. Does
/// nothing but say so when "oldsongs" is missing.
void sortOldSongs(const Path& root, std::span<const Category> categories, const Print& print);

/// Whether "<root>/<folder><name>" is a song file longer than 3 bytes; nothing when it is missing.
std::optional<bool> checkFile(const Path& root, const std::string& folder, const std::string& name,
                              const Print& print);

} // namespace catalogueChecks
} // namespace virelle
