#pragma once

#include "engine/io/Json.h"

#include <filesystem>

namespace virelle {

struct Platform;

/// A developer's tool that makes a layout file for one profile out of that for another. Paths are
/// in the resource folder; the results go to the temporary one. Each says whether it wrote a file.
class FixResolution {
public:
    explicit FixResolution(const Platform& platform) : m_platform(platform) {}

    bool convert_Hd_to_Sd(const std::filesystem::path& path) const;
    bool convertHd_to_HdL(const std::filesystem::path& path) const;
    bool convertHdL_to_SHd(const std::filesystem::path& path) const;
    bool modifyY(const std::filesystem::path& path, double offset) const;

private:
    struct Conversion;

    bool convert(const std::filesystem::path& path, const Conversion& conversion) const;
    std::optional<Json> read(const std::filesystem::path& path) const;
    bool write(const std::string& fileName, const Json& layout) const;

    const Platform& m_platform;
};

} // namespace virelle
