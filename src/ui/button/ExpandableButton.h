#pragma once

#include "ui/button/Button.h"

namespace virelle {

/// A zoom control with two pairs of faces. It tells a tap from a hold, and repeats while held.
class ExpandableButton : public Button {
public:
    enum class Zoom { ZoomIn, ZoomOut, DoubleZoom };

    struct Options {
        Visual zoomInNormal;
        Visual zoomInActive;
        Visual zoomOutNormal;
        Visual zoomOutActive;
    };

    explicit ExpandableButton(const Options& options);

    /// A release before the hold began.
    Signal<> performAction;
    Signal<> onBeginHold;
    /// Again and again after `onBeginHold`.
    Signal<> holding;
    Signal<> releaseHold;

    void setZoomState(Zoom zoom);
    /// A disabled one is hidden.
    void setEnabled(bool isEnabled);

protected:
    void onTouchIn(const TouchEvent& event) override;
    void onTouchOut(const TouchEvent& event) override;
    bool perform(const TouchEvent& event) override;

private:
    void beginHold();

    std::string m_pair = "zoomIn";
    std::optional<double> m_originScale;
    Timer m_holdTimer;
    bool m_isHeld = false;
    bool m_isEnabled = true;
};

} // namespace virelle
