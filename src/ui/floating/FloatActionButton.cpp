/*
 * Draws a round button with a ripple, an optional second icon and an optional label, and switches
 * it between a normal and an action state. The normal state shows the first icon; the action state
 * turns the second one in and slides the label into place. Both are optional, so each state change
 * skips what was not given. The enabled flag decides both the colours and whether a press is
 * passed on.
 */
#include "ui/floating/FloatActionButton.h"

#include "core/Device.h"
#include "engine/Runtime.h"
#include "engine/display/Circle.h"
#include "ui/frame/ButtonBg.h"

namespace virelle {

namespace {

constexpr double diameter = 56;
/// The disc's picture is larger than the disc, and longer below it, for the shadow.
constexpr double pictureRatio = 1.25;
// The anchor lies above the picture's middle, because the shadow takes more room below the disc.
// It puts the disc's centre on the button's origin.
constexpr double discCentreY = 0.42;
constexpr double labelSlide = 15;
// The negative sign sets the way round: the action icon turns from -180 up to 0 and goes back the
// same way.
constexpr double halfTurn = -180;
constexpr Milliseconds rePressDelay = 300ms;
constexpr Milliseconds rippleTime = 250ms;
constexpr Milliseconds labelTime = 300ms;
constexpr Milliseconds turnTime = 200ms;

} // namespace

FloatActionButton::FloatActionButton(const Options& options)
    : Button(rePressDelay), m_options(options),
      m_disc(add<Sprite>({.name = "float_btn_bkg.png",
                          .height = pictureRatio * options.sizeRatio * diameter * dp,
                          .anchorY = discCentreY})),
      m_ripple(add<Circle>({.color = options.focusedColor})),
      m_normalIcon(addIcon(options.normalIcon)) {
    m_ripple.alpha = 0;
    m_normalIcon.setPosition({options.iconXOffset, options.iconYOffset});
    if (options.actionIcon)
        m_actionIcon = addIcon(options.actionIcon);
    if (!options.label.empty())
        addLabel();
    // Comes after the icons and the label are built, since it hides the action icon and the label.
    setNormalState();
    // The tap that follows a press would otherwise close the menu that the press has opened.
    tap.connect(*this, [](const TapEvent&) { return true; });
}

DisplayObject& FloatActionButton::addIcon(const Visual& icon) {
    DisplayObject& object = icon.centreOn(*this);
    object.scale(m_options.sizeRatio, m_options.sizeRatio);
    return object;
}

void FloatActionButton::addLabel() {
    m_label = add<Group>();
    auto& text = m_label->add<Text>(
        {.text = m_options.label, .fontSize = 16 * dp, .color = m_options.labelColor});
    // The pill is made to fit the text, 10 dp wider on each side, so the text comes first and the
    // pill is then sent behind it.
    const double pillWidth = text.width() + 20 * dp;
    auto& pill = m_label->add<ButtonBg>({.width = pillWidth, .height = 32 * dp});
    pill.toBack();
    addInputBlocker(pill);
    // From the button's centre to the pill's centre. If the picture is 70 dp wide and the pill 80
    // dp, this is 31.5 + 40 + 10 = 81.5 dp, and the pill begins 41.5 dp from the centre.
    const double offset = 0.45 * m_disc.boundsInParent().width() + pillWidth / 2 + 10 * dp;
    m_label->x = m_options.labelOnRight ? offset : -offset;
}

void FloatActionButton::setEnabled(bool isEnabled) {
    m_isEnabled = isEnabled;
    // Runs in both cases, because the disabled state changes only the colours and relies on this
    // to reset icons and label.
    setNormalState();
    if (!isEnabled)
        setDisabledState();
}

void FloatActionButton::setNormalState() {
    if (m_actionIcon)
        m_actionIcon->alpha = 0;
    if (m_label)
        m_label->alpha = 0;
    m_normalIcon.alpha = 1;
    tint(m_options.backgroundColor, m_options.iconColor);
}

void FloatActionButton::setDisabledState() {
    tint(m_options.disabledBackgroundColor, m_options.disabledIconColor);
}

void FloatActionButton::onPressWithEffect() {
    // A ripple from an earlier press would otherwise go on changing the radius and opacity that
    // are set here.
    transitions().cancel(m_ripple);
    m_ripple.radius = 5 * dp;
    m_ripple.alpha = 0.4;
    transitions().to(m_ripple, {.alpha = 0, .time = rippleTime, .easing = Easing::InQuad});
    // The ripple grows from 5 dp to the disc's edge, 28 dp at a ratio of 1, in the same time in
    // which it fades.
    transitions().animate(m_ripple, {.from = m_ripple.radius,
                                     .to = m_options.sizeRatio * diameter * dp / 2,
                                     .time = rippleTime,
                                     .easing = Easing::OutQuad,
                                     .onStep = [this](double step) { m_ripple.radius = step; }});
}

void FloatActionButton::setActionStateWithRotateEffect() {
    if (m_label) {
        m_label->y = hiddenLabelY();
        transitions().to(*m_label,
                         {.y = 0, .alpha = 1, .time = labelTime, .easing = Easing::InQuart});
    }
    // Without a second icon the normal one must stay visible, so it fades only inside this branch.
    if (m_actionIcon) {
        m_actionIcon->rotation = halfTurn;
        transitions().to(*m_actionIcon, {.rotation = 0, .alpha = 1, .time = turnTime});
        transitions().to(m_normalIcon, {.alpha = 0, .time = 150ms});
    }
}

void FloatActionButton::setNormalStateWithRotateEffect() {
    if (m_label) {
        transitions().to(
            *m_label,
            {.y = hiddenLabelY(), .alpha = 0, .time = labelTime, .easing = Easing::InQuart});
    }
    if (m_actionIcon) {
        m_actionIcon->rotation = 0;
        transitions().to(*m_actionIcon, {.rotation = halfTurn, .alpha = 0, .time = turnTime});
        // Waits 100 ms and fades in for another 100 ms, so it is complete just as the action
        // icon's 200 ms turn ends.
        transitions().to(m_normalIcon, {.alpha = 1, .time = 100ms, .delay = 100ms});
    }
}

bool FloatActionButton::perform(const TouchEvent&) {
    // A disabled button emits nothing but returns true all the same.
    if (m_isEnabled)
        performAction.emit();
    return true;
}

void FloatActionButton::tint(Color disc, Color icon) {
    m_disc.tint = disc;
    // Only an image can be tinted; an icon of another kind gives null here and keeps its own
    // colours. The action icon is not tinted at all.
    if (auto* image = dynamic_cast<Image*>(&m_normalIcon))
        image->tint = icon;
}

// A locked label keeps its place and only fades; any other starts and ends 15 dp lower.
double FloatActionButton::hiddenLabelY() const {
    return m_options.labelLocked ? 0 : labelSlide * dp;
}

} // namespace virelle
