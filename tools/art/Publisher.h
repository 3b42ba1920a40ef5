#pragma once

#include "Rasteriser.h"

namespace virelle {

/// Writes atlases and loose images into the resource folder, each at 1x and at 2x, and leaves alone
/// those whose sources have not changed since it last wrote them.
class Publisher {
public:
    Publisher(std::filesystem::path resources, const std::filesystem::path& cache);

    /// Writes "gfx/hd/<name>.png" and the frame table "gfx/<name>_hd.json".
    void publishAtlas(const std::string& name, const std::vector<Picture>& frames) const;

    /// Writes each picture under its name in a folder of the resources.
    void publishImages(const std::filesystem::path& folder,
                       const std::vector<Picture>& pictures) const;

private:
    std::filesystem::path receiptFor(const std::filesystem::path& file) const;
    bool isCurrent(const std::filesystem::path& file, const std::string& version) const;
    void save(const std::filesystem::path& file, const QImage& doubled,
              const std::string& version) const;

    std::filesystem::path m_resources;
    std::filesystem::path m_receipts;
    Rasteriser m_rasteriser;
};

} // namespace virelle
