#pragma once

#include "Picture.h"

#include <QImage>

#include <filesystem>
#include <vector>

namespace virelle {

/// Draws pictures at twice their size, each version of a picture only once: the results are kept
/// in a cache folder under the fingerprint of their source.
class Rasteriser {
public:
    explicit Rasteriser(std::filesystem::path cache);

    /// Draws, on all cores, whichever of the pictures the cache lacks.
    void prepare(const std::vector<Picture>& pictures) const;

    /// A prepared picture, at twice its size.
    QImage doubled(const Picture& picture) const;

private:
    std::filesystem::path cachedFile(const Picture& picture) const;
    void draw(const Picture& picture) const;

    std::filesystem::path m_cache;
};

} // namespace virelle
