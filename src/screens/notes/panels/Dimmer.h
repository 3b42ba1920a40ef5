#pragma once

#include "engine/display/Rectangle.h"

namespace virelle {

/// A light shade over the screen, for a panel whose effect on the fingerboard is to stay in sight.
/// It is centred on its parent's origin, and lets no touch through.
class Dimmer : public Rectangle {
public:
    explicit Dimmer(TouchPhase reportedPhase);

    /// A touch has reached it in that phase.
    Signal<> touched;
};

} // namespace virelle
