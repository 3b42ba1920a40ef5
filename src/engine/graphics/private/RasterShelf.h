#pragma once

#include <QCache>
#include <QImage>

#include <limits>
#include <utility>

namespace virelle {

/// Keeps the rasters of the last frame, however many, and a limited stock of earlier ones.
template <typename Key>
class RasterShelf {
public:
    template <typename Make>
    QImage findOrMake(const Key& key, Make make) {
        const QImage* found = m_rasters.object(key);
        const QImage raster = found ? *found : make();
        const qsizetype cost = raster.sizeInBytes() + entryOverhead;
        if (!found)
            m_rasters.insert(key, new QImage(raster), cost);
        m_askedFor += cost;
        return raster;
    }

    /// Those that have not been asked for longest go.
    void endFrame(qsizetype spareBytes) {
        m_rasters.setMaxCost(std::exchange(m_askedFor, 0) + spareBytes);
        m_rasters.setMaxCost(unlimited);
    }

private:
    /// What an entry costs beside its pixels, so that tiny ones do not pile up as textures.
    static constexpr qsizetype entryOverhead = 4096;
    static constexpr qsizetype unlimited = std::numeric_limits<qsizetype>::max();

    QCache<Key, QImage> m_rasters{unlimited};
    qsizetype m_askedFor = 0;
};

} // namespace virelle
