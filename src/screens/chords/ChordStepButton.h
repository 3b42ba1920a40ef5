#pragma once

#include "ui/button/Button.h"

namespace virelle {

/// An arrow that steps through the chords. It acts at the release itself, as often as it is
/// tapped, so that it keeps up with the music.
class ChordStepButton : public Button {
public:
    ChordStepButton(const std::string& sprite, double width);

    Signal<> performAction;

    bool onDrag(const TouchEvent& event) override;

private:
    void onTouchIn(const TouchEvent&) override;
    void onTouchOut(const TouchEvent&) override;
    bool perform(const TouchEvent&) override;

    /// It swells under the finger, while the button's own scale is left to the mirroring.
    Group& m_face;
};

} // namespace virelle
