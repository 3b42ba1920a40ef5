/*
 * Builds a card from a shadow, a caption and a holder with the icon and the how-to-play button,
 * and animates them separately. The carousel sets scale and fading through `setDistance`, while
 * the idle bobbing moves only the holder's height, so the two can run together. A chosen card
 * swells and fades, then reports back through its action.
 */
#include "screens/shell/carousel/ModeCard.h"

#include "core/Device.h"
#include "engine/Runtime.h"
#include "ui/widget/Widget.h"

#include <algorithm>
#include <cmath>

namespace virelle {

namespace {

constexpr double shrinkPerSlot = 0.25;
constexpr double chosenScale = 1.5;
constexpr double chosenAlpha = 0.2;
constexpr Milliseconds zoomTime = 500ms;
constexpr Milliseconds swingTime = 2500ms;

// In design units.
constexpr double swingReach = 10;
constexpr double shadowShift = 20;
constexpr double shadowGap = 16;
constexpr double titleGap = 34;
constexpr double touchSquare = 60;
constexpr double howPlayInset = 36;

} // namespace

// Members are initialised in the order the header declares them. The icon and the button are made
// from `m_holder`, so it must stay declared before them.
ModeCard::ModeCard(const ModeDescriptor& mode, bool offersHowToPlay)
    : m_shadow(add<Sprite>({.name = "main_shadow.png", .scale = device().ratioScale})),
      m_holder(add<Group>()),
      m_icon(m_holder.add<Sprite>({.name = mode.icon, .scale = device().ratioScale})),
      m_caption(add<Group>()), m_howPlay(m_holder.add<Group>()) {
    const Bounds icon = m_icon.boundsInParent();
    m_shadow.y = icon.bottom + shadowGap * deviceScale;
    addTitle(mode.title, icon.bottom + titleGap * deviceScale);
    if (offersHowToPlay)
        addHowToPlay(Point{icon.right, icon.bottom} - Point{1, 1} * (howPlayInset * deviceScale));
    m_icon.touch.connect(*this, [this](const TouchEvent& event) {
        if (event.phase == TouchPhase::Began)
            iconPressed.emit();
        return false;
    });
}

void ModeCard::setDistance(double slots) {
    // Falls from 1 at the centre to 0 one slot away and beyond. At -0.5 slots it is 0.5: the
    // holder's scale is 0.875, the shadow moves 10 units left with alpha 0.75, and the caption is
    // half faded.
    const double nearness = std::max(1 - std::abs(slots), 0.0);
    m_holder.setScale(1 - std::abs(slots) * shrinkPerSlot);
    m_shadow.x = std::copysign(shadowShift * (1 - nearness) * deviceScale, slots);
    m_shadow.alpha = 1 - nearness / 2;
    m_caption.alpha = nearness;
    m_howPlay.alpha = nearness;
}

void ModeCard::runSlideAnimation(Milliseconds delay) {
    // Otherwise two swings would pull at the holder at once.
    stopSlideAnimation();
    swing(1, delay);
}

void ModeCard::zoomOut(Zoom what, Action done) {
    DisplayObject& object = what == Zoom::Icon ? static_cast<DisplayObject&>(m_icon) : m_holder;
    // Relative to the present scale, so a card already shrunk swells in proportion.
    transitions().to(object, {.scale = chosenScale * object.xScale,
                              .alpha = chosenAlpha,
                              .time = zoomTime,
                              .onComplete = std::move(done)});
}

void ModeCard::addTitle(const std::string& sprite, double top) {
    const auto& title = m_caption.add<Sprite>({.name = sprite, .scale = device().ratioScale});
    for (const double side : {-1, 1}) {
        // The border ends at its anchor on the title's edge and reaches outwards. The left one is
        // drawn as it is, the right one mirrored.
        m_caption
            .add<Sprite>({.name = "text_mode_border.png",
                          .scale = deviceScale,
                          .x = side * title.boundsInParent().right,
                          .anchorX = 1})
            .scale(-side, 1);
    }
    // The title is centred on the caption's origin, so adding its lower half puts its top edge at
    // `top`.
    m_caption.y = top + title.boundsInParent().bottom;
}

void ModeCard::addHowToPlay(Point position) {
    m_howPlay.setPosition(position);
    m_howPlay.add<Sprite>("icon_how_to_play.png");
    // An unseen square takes the tap, giving the finger an area that does not depend on the icon's
    // size.
    auto& square = m_howPlay.add<Rectangle>({.width = touchSquare * deviceScale,
                                             .height = touchSquare * deviceScale,
                                             .color = Color::transparent()});
    addInputBlocker(square);
    square.tap.connect(*this, [this](const TapEvent&) {
        howToPlay.emit();
        return true;
    });
}

// Each leg starts the opposite one when it ends: 0 to 10, then 10 to -10, and back. Only the first
// leg is delayed. `m_bobbing` holds the current leg, so cancelling it breaks the chain.
void ModeCard::swing(double direction, Milliseconds delay) {
    m_bobbing =
        transitions().to(m_holder, {.y = direction * swingReach * deviceScale,
                                    .time = swingTime,
                                    .delay = delay,
                                    .onComplete = [this, direction] { swing(-direction, 0ms); }});
}

} // namespace virelle
