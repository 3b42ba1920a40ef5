/*
 * Stacks a switch for each assistant over a background sprite and slides the whole group sideways
 * between its resting places. restX() derives the place from m_state and from the sign of xScale,
 * so both must be up to date before it is called. The signals of the switches are passed on
 * through assistantMode and helpAssistant.
 */
#include "screens/fun/assistants/PlayAssistant.h"

#include "engine/Runtime.h"
#include "screens/fun/assistants/Assistant.h"
#include "screens/fun/assistants/AssistantSwitch.h"
#include "screens/fun/assistants/AssistantUnit.h"
#include "ui/sprite/Sprite.h"

namespace virelle {

namespace {

/// What still shows of the tucked column, in design units.
constexpr double tuckedStrip = 10;

} // namespace

PlayAssistant::PlayAssistant(Ui& ui)
    : m_background(
          add<Sprite>({.name = "magic_bkg_assistive.png", .height = 200 * assistantUnit()})) {
    const double columnHeight = m_background.boundsInParent().height();
    // The running lower edge of the rows, which starts at the column's top edge because y grows
    // downwards.
    double bottom = -columnHeight / 2;
    for (const Assistant& assistant : assistants) {
        auto& row = add<AssistantSwitch>(ui, assistant, m_background.yScale);
        const double size = row.toggleHeight();
        // The free height is shared out above, between and below the rows. Four rows of 35 in a
        // column of 200 give (200 - 140) / 5 = 12.
        const double gap = (columnHeight - assistants.size() * size) / (assistants.size() + 1);
        bottom += gap + size;
        row.y = bottom - size / 2;
        row.switched.connect(
            *this, [this, &assistant](bool isOn) { assistantMode.emit(assistant, isOn); });
        row.helpAssistant.connect(*this, [this] { helpAssistant.emit(); });
        m_switches.push_back(&row);
    }
    y = 0.4 * device().nativeHeight;
    reconfigPosition(false);
}

void PlayAssistant::reconfigPosition(bool isLeftHanded) {
    xScale = isLeftHanded ? -1 : 1;
    // A slide still under way would carry the column on to the x of the side it has just left.
    m_slide.cancel();
    x = restX();
    for (AssistantSwitch* row : m_switches)
        row->setMirrored(isLeftHanded);
}

void PlayAssistant::transition() {
    if (m_state != State::Locked)
        slideTo(m_state == State::Show ? State::Hide : State::Show);
}

void PlayAssistant::setEnabled(bool isEnabled) {
    slideTo(isEnabled ? State::Show : State::Locked);
    for (AssistantSwitch* row : m_switches)
        row->setEnabled(isEnabled);
}

// Sets the state first, since restX() reads it for the target.
void PlayAssistant::slideTo(State state) {
    m_state = state;
    m_slide.cancel();
    m_slide = transitions().to(
        *this, {.x = restX(),
                .time = 300ms,
                .easing = state == State::Show ? Easing::OutQuint : Easing::InQuint});
}

double PlayAssistant::restX() const {
    const double halfWidth = m_background.boundsInParent().width() / 2;
    // How far the centre lies inside the edge. For a width of 100 and a strip of 10 it is 50 when
    // shown and 10 - 50 = -40 when tucked. On a mirrored screen 1000 wide, that puts x at 950 or
    // 1040.
    const double inset = m_state == State::Show ? halfWidth : tuckedStrip * deviceScale - halfWidth;
    return xScale < 0 ? device().nativeWidth - inset : inset;
}

} // namespace virelle
