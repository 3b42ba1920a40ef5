#pragma once

namespace virelle {

/// Which fingerboard button was pressed or released.
struct ButtonEvent {
    /// Its MIDI key.
    int id = 0;
    /// From 0, the lowest.
    int string = 0;

    bool operator==(const ButtonEvent&) const = default;
};

} // namespace virelle
