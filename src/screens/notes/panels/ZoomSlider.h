#pragma once

#include "engine/display/Group.h"

namespace virelle {

/// A horizontal slider from about -1 to 1, centred on its origin. Its knob snaps to the middle and
/// to the ends. The knob can be dragged; a touch on the track makes it jump there.
class ZoomSlider : public Group {
public:
    /// `unit` sets its thickness.
    ZoomSlider(double length, double unit, double ratio);

    Signal<double> moved;

    double ratio() const { return m_knob->x / m_reach; }
    void setRatio(double ratio);

private:
    bool onKnobTouch(const TouchEvent& event);
    void follow(const TouchEvent& event);
    void showHalo(bool isShown);

    /// From the middle to either end.
    double m_reach;
    double m_thickness;
    DisplayObject* m_zoomOutBar;
    DisplayObject* m_zoomInBar;
    Group* m_knob;
    DisplayObject* m_halo;
};

} // namespace virelle
