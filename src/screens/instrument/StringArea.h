#pragma once

#include "ui/sprite/Sprite.h"

namespace virelle {

/// The coloured wedge of one of the bow's sectors, dim or lit. Its apex is at its position, and its
/// lower edge points along its rotation.
class StringArea : public Sprite {
public:
    explicit StringArea(std::size_t sector);

    void setActive(bool isActive);
};

} // namespace virelle
