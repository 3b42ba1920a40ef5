#pragma once

#include "engine/base/Callback.h"
#include "engine/display/Group.h"
#include "engine/time/Transitions.h"

namespace virelle {

class Sprite;

/// One play mode as the carousel offers it.
struct ModeDescriptor {
    std::string icon;
    std::string title;
    std::string targetScene;
    /// Where the how-to-play video starts on this mode.
    int videoSeconds = 0;
};

/// A mode's picture on the carousel, floating over its shadow and its title.
class ModeCard : public Group {
public:
    enum class Zoom { Icon, IconAndButton };

    ModeCard(const ModeDescriptor& mode, bool offersHowToPlay);

    /// A finger came down on the picture. The touch goes on to the carousel.
    Signal<> iconPressed;
    Signal<> howToPlay;

    /// Shrinks and fades the card for its distance from the screen's centre, in slots, negative
    /// to the left.
    void setDistance(double slots);
    /// Starts the idle bobbing.
    void runSlideAnimation(Milliseconds delay = 0ms);
    void stopSlideAnimation() { m_bobbing.cancel(); }
    /// Makes it swell and fade, as the chosen one.
    void zoomOut(Zoom what, Action done);

private:
    void addTitle(const std::string& sprite, double top);
    void addHowToPlay(Point position);
    void swing(double direction, Milliseconds delay);

    Sprite& m_shadow;
    /// What bobs and shrinks: the icon and the how-to-play button.
    Group& m_holder;
    Sprite& m_icon;
    Group& m_caption;
    Group& m_howPlay;
    Transition m_bobbing;
};

} // namespace virelle
