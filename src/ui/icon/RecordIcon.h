#pragma once

#include "ui/widget/Widget.h"

namespace virelle {

/// The round record button, which turns into a stop button.
class RecordIcon : public Group {
public:
    enum class State { Normal, Record };
    enum class Animation { None, Scale, Pulse };

    RecordIcon();

    /// With the state that the icon is switching to.
    Signal<State> onTapRecordIcon;

    /// Acts as a tap does. False while the icon is still animating, when nothing happens.
    bool onTap();
    /// Without a state it goes to the other one. Ignored while the icon is animating.
    void setRecordingState(std::optional<State> state, Animation animation = Animation::None);

private:
    Tween firstHalf(Animation animation) const;
    void showState(State state);

    Widget* m_glyph;
    State m_onTapState = State::Record;
    Transition m_animation;
};

} // namespace virelle
