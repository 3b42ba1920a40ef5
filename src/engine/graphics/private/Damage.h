#pragma once

#include "engine/graphics/private/Stamp.h"

namespace virelle {

/// The tiles of a picture that have to be painted again.
class Damage {
public:
    explicit Damage(QSize pixels);

    void addAll();
    /// Adds every tile in which the two may look different.
    void addDifference(const Stamps& before, const Stamps& after);
    /// Neighbours in a row of tiles, joined. The strips do not overlap.
    std::vector<QRect> strips() const;

private:
    void add(const Stamp& stamp);
    QRect tileAt(int column, int row) const;

    QRect m_picture;
    int m_columns;
    int m_rows;
    std::vector<bool> m_isDamaged;
};

} // namespace virelle
