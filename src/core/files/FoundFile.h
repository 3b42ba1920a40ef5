#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

namespace virelle {

/// A file that a scan has found.
struct FoundFile {
    std::string name;
    std::filesystem::path path;
    /// With its dot, as it is written in the name.
    std::string extension;
    /// In bytes.
    std::int64_t size = 0;
    /// It came with the app.
    bool isResource = false;

    bool operator==(const FoundFile&) const = default;
};

} // namespace virelle
