#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace virelle {

/// The whole of a file. Throws when it cannot be read.
std::string readWholeFile(const std::filesystem::path& path);

/// Writes a file and the folders above it, all or nothing. Throws when it cannot.
void writeWholeFile(const std::filesystem::path& path, std::string_view bytes);

/// A file name that stands for these bytes and no others.
std::string fingerprint(std::string_view bytes);

} // namespace virelle
