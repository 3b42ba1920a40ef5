#pragma once

#include "engine/display/Rectangle.h"
#include "ui/group/ItemBar.h"

namespace virelle {

/// A horizontal strip of items that the finger drags within a visible width. Past either end the
/// strip follows at half the finger's pace and springs back at the release; a quick release
/// carries it on a little. A tap on an item reaches the item; a drag that starts on one takes the
/// touch away from it.
///
///     auto& strip = view.add<SlideView>({.viewableWidth = 600 * dp, .gap = 10 * dp});
///     strip.addItem(Sprite::Options{.name = "cover.png"});
class SlideView : public Widget {
public:
    struct Options {
        double viewableWidth = 0;
        double gap = 0;
        /// How far the finger goes, in content units, before a touched item lets go.
        double dragTolerance = 10;
    };

    explicit SlideView(const Options& options);

    Signal<> onSlide;
    /// At every move of a touch, and at the end of a timed slide.
    Signal<> onMove;

    DisplayObject& addItem(const Visual& item);
    /// Past the ends at half the distance.
    void setSlide(double slide);
    /// Within the ends, with out-quad easing.
    void setSlideWithTime(double slide, Milliseconds time);
    /// 0 shows the first item at the left; the strip rests between minus the maximum and 0.
    double getSlide() const { return m_row.x; }
    double getMaxSlide() const;
    void slide(double distance) { setSlide(getSlide() + distance); }
    /// A step towards the right end, or the left one, that never springs back.
    void gotoRight();
    void gotoLeft();

    bool onPress(const TouchEvent& event) override;
    bool onDrag(const TouchEvent& event) override;
    bool onRelease(const TouchEvent& event) override;

private:
    void stopSliding();
    void takeTouchFromItem(const TouchEvent& event);

    double m_viewableWidth;
    double m_gap;
    double m_dragTolerance;
    HorizontalItemBar& m_row;
    Rectangle& m_touchArea;
    std::size_t m_itemCount = 0;

    Handle<DisplayObject> m_touchedItem;
    double m_pressX = 0;
    double m_slideAtPress = 0;
    Milliseconds m_sampleTime{0};
    double m_sampleX = 0;
    double m_speed = 0;
    int m_direction = 0;
};

} // namespace virelle
