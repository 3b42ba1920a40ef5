/*
 * Shows one assistant's toggle and the label that slides out from behind it. A press goes through
 * onToggle() to report(), which updates the label and emits the new state, and then to
 * transitionShow(). m_isOn holds the last state reported, not the toggle's own, and comparing the
 * two keeps a state from being announced twice. The label has a single slide and a single timer,
 * and each new movement cancels the slide before it.
 */
#include "screens/fun/assistants/AssistantSwitch.h"

#include "engine/Runtime.h"
#include "engine/display/Container.h"
#include "engine/io/Text.h"
#include "screens/fun/assistants/Assistant.h"
#include "screens/fun/assistants/AssistantUnit.h"
#include "ui/Ui.h"
#include "ui/button/ActionZoomButton.h"
#include "ui/button/ToggleButton.h"

namespace virelle {

namespace {

constexpr std::size_t nameLength = 12;
constexpr Milliseconds slideTime = 300ms;
constexpr Milliseconds quickSlideTime = 100ms;
constexpr Milliseconds readingTime = 3000ms;

ToggleButton::Options toggleOf(const Assistant& assistant, double scale) {
    const Sprite::Options off{.name = assistant.offSprite, .scale = scale};
    const Sprite::Options on{.name = assistant.onSprite, .scale = scale};
    // A disabled toggle looks like one that is off, which matches setEnabled(), where disabling
    // switches it off.
    return {.inactive = off, .active = on, .disabled = off};
}

} // namespace

AssistantSwitch::AssistantSwitch(Ui& ui, const Assistant& assistant, double scale)
    : m_ui(ui), m_assistant(assistant), m_toggle(add<ToggleButton>(toggleOf(assistant, scale))),
      m_toggleHeight(m_toggle.height()) {
    addLabel();
    // The label was added after the toggle and would cover it, so the toggle is raised again.
    m_toggle.toFront();
    m_toggle.toggle.connect(*this, [this](bool) { onToggle(); });
}

// The label sits in a clip of the background's size and is hidden by moving it out of that clip.
// With a background 200 wide, the clip is centred at 100; the label is out of sight at x = -200
// and fills the clip at x = 0.
void AssistantSwitch::addLabel() {
    auto& clip = add<Container>(Container::Options{});
    m_label = &clip.add<Group>();
    m_background =
        &m_label->add<Sprite>({.name = "magic_bkg_off.png", .height = 0.95 * m_toggleHeight});
    const Size size = m_background->boundsInParent().size();
    clip.setSize(size);
    clip.x = size.width / 2;
    m_label->x = -size.width;

    const double unit = assistantUnit();
    m_text = &m_label->add<Text>({.fontSize = 11 * unit, .x = -5 * unit, .width = 76 * unit});
    auto& help = m_label->add<ActionZoomButton>(
        {.sprite = "icon_how_to_play.png", .height = m_toggleHeight / 2});
    help.performAction.connect(*this, [this] { helpAssistant.emit(); });
    // The button animates its own scale, so it is mirrored through a group.
    auto& helpPlace = m_label->add<Group>();
    helpPlace.x = 0.37 * size.width;
    helpPlace.insert(help);
    m_helpButton = &helpPlace;
}

void AssistantSwitch::setEnabled(bool isEnabled) {
    if (!isEnabled) {
        // The toggle must be off before report() reads it. If the assistant was off already,
        // report() emits nothing.
        m_toggle.setState(false);
        transitionHide(quickSlideTime, Easing::OutQuad);
        report();
    }
    m_toggle.setEnabled(isEnabled);
}

void AssistantSwitch::setMirrored(bool isMirrored) {
    m_text->xScale = m_helpButton->xScale = isMirrored ? -1 : 1;
}

// An open label slides away first, so that its text and colour change out of sight. A second press
// during that quick slide announces at once: the toggle is back in its old state, so report()
// emits nothing and the label just returns.
void AssistantSwitch::onToggle() {
    const auto announce = [this] {
        report();
        transitionShow();
    };
    if (m_isLabelOpen)
        transitionHide(quickSlideTime, Easing::OutQuad, announce);
    else
        announce();
}

void AssistantSwitch::report() {
    if (m_isOn == m_toggle.getState())
        return;
    m_isOn = !m_isOn;
    std::string name = m_assistant.name;
    // Pads or cuts the name to 12 characters, so "Virelle" gets five spaces. A longer name would
    // lose its end.
    name.resize(nameLength, ' ');
    m_text->setText(name + "\n" + getTextFromButtonState());
    m_background->setFrame(m_isOn ? "magic_bkg_on.png" : "magic_bkg_off.png");
    switched.emit(m_isOn);
}

void AssistantSwitch::transitionShow() {
    m_toggle.rotation = -180;
    transitions().to(m_toggle, {.rotation = 0, .time = slideTime});
    // The label counts as open only once it is fully out, and the reading time starts then.
    // Undisturbed, it takes 300 ms to appear, stays for 3000 ms and takes 300 ms to leave.
    const auto stayOpen = [this] {
        m_isLabelOpen = true;
        m_autoHide = timers().after(readingTime, *this,
                                    [this] { transitionHide(slideTime, Easing::InQuad); });
    };
    m_slide.cancel();
    m_slide = transitions().to(
        *m_label, {.x = 0, .time = slideTime, .easing = Easing::OutQuad, .onComplete = stayOpen});
}

void AssistantSwitch::transitionHide(Milliseconds time, Easing easing, Action then) {
    m_isLabelOpen = false;
    // Without this, a timer from the last opening could close a label that has just been opened
    // again.
    m_autoHide.cancel();
    m_slide.cancel();
    m_slide = transitions().to(*m_label, {.x = -m_background->boundsInParent().width(),
                                          .time = time,
                                          .easing = std::move(easing),
                                          .onComplete = std::move(then)});
}

std::string AssistantSwitch::getTextFromButtonState() const {
    return toLowerCase(m_ui.getString(m_isOn ? StringKey::PLAY_ASSISTANTS_STATUS_ON
                                             : StringKey::PLAY_ASSISTANTS_STATUS_OFF));
}

} // namespace virelle
