#pragma once

#include "ui/button/ToggleButton.h"

namespace virelle {

/// A chord toggle. It flips as the finger comes down, and switches off the others of its set.
class ToggleButtonViolin : public ToggleButton {
public:
    /// Ids 1 to 4 are the large toggles, 5 to 8 the small ones.
    ToggleButtonViolin(int id, const Options& options);

    /// The host's toggles, large and small. This one may be among them.
    std::vector<Handle<ToggleButtonViolin>> chordToggles;

    bool onPress(const TouchEvent& event) override;

private:
    void showChord(bool isActive);

    bool m_isLarge;
};

} // namespace virelle
