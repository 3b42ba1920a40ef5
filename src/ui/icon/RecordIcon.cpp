/*
 * Draws a fixed button with a glyph on top that switches between two pictures, at once or in a
 * two-part transition. A tap runs onTap, which requests the state in m_onTapState and then emits
 * it. Only showState changes the picture and m_onTapState, which keeps the latter the opposite of
 * what is shown.
 */
#include "ui/icon/RecordIcon.h"

#include "engine/Runtime.h"
#include "ui/icon/IconSprite.h"

namespace virelle {

RecordIcon::RecordIcon() {
    add<Sprite>(iconSprite("btn_record.png"));
    m_glyph = &add<Widget>(Widget::NoTouch);
    m_glyph->addDisplayStates(
        {{"normal", iconSprite("btn_record2.png")}, {"record", iconSprite("btn_stop.png")}});
    showState(State::Normal);
    tap.connect(*this, [this](const TapEvent&) { return onTap(); });
}

bool RecordIcon::onTap() {
    if (m_animation.isRunning())
        return false;
    const State target = m_onTapState;
    setRecordingState(target, Animation::Pulse);
    onTapRecordIcon.emit(target);
    return true;
}

void RecordIcon::setRecordingState(std::optional<State> state, Animation animation) {
    if (m_animation.isRunning())
        return;
    const State target = state.value_or(m_onTapState);
    if (animation == Animation::None) {
        showState(target);
        return;
    }
    Tween away = firstHalf(animation);
    away.onComplete = [this, target, time = away.time] {
        showState(target);
        // Keeping the second half in m_animation too lets the isRunning checks turn away taps
        // until the glyph is back at full size.
        m_animation = transitions().to(*m_glyph, {.scale = 1, .alpha = 1, .time = time});
    };
    m_animation = transitions().to(*m_glyph, away);
}

Tween RecordIcon::firstHalf(Animation animation) const {
    if (animation == Animation::Scale)
        return {.xScale = 0.01, .alpha = 0.1, .time = 100ms};
    constexpr double swell = 1.8;
    const auto& record = m_glyph->stateObject("normal");
    const auto& stop = m_glyph->stateObject("record");
    // The swell is measured against the stop picture: if that is 20 wide and the record picture
    // 30, xScale is 1.8 * 20 / 30 = 1.2.
    return {.xScale = swell * stop.width() / record.width(),
            .yScale = swell * stop.height() / record.height(),
            .alpha = 0.8,
            .time = 80ms};
}

void RecordIcon::showState(State state) {
    m_glyph->setDisplayState(state == State::Normal ? "normal" : "record");
    m_onTapState = state == State::Normal ? State::Record : State::Normal;
}

} // namespace virelle
