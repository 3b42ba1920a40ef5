#pragma once

#include "ui/widget/Widget.h"

namespace virelle {

class Container;

/// A horizontal slider: a track, a fill that shows the progress from the left, and a thumb. The
/// progress runs from 0 to 1; a press or a drag anywhere on the bar sets it.
///
///     auto& volume = view.add<SlideBar>({.background = track, .processBar = fill,
///                                        .thumbBar = "thumb.png"});
///     volume.onSlide.connect(*this, [&] { setVolume(volume.getProcess()); });
class SlideBar : public Widget {
public:
    struct Options {
        Visual background;
        /// Its width at creation is the bar's length.
        Visual processBar;
        Visual thumbBar;
    };

    explicit SlideBar(const Options& options);

    Signal<> onSlide;
    /// After the `onSlide` of a press.
    Signal<> pressed;

    double getProcess() const { return m_scale; }
    void setProcess(double process);
    /// Within the bar's ends.
    double checkCoordinates(double x) const;
    /// Shows that much of the fill, and leaves the thumb.
    void setMask(double process);

    bool onPress(const TouchEvent& event) override;
    bool onDrag(const TouchEvent& event) override;
    bool onRelease(const TouchEvent& event) override;

private:
    /// Moves the thumb and the fill under the finger.
    void follow(const TouchEvent& event);

    Container& m_clip;
    DisplayObject& m_fill;
    DisplayObject& m_thumb;
    double m_maxProcess;
    double m_scale = 0.01;
};

} // namespace virelle
