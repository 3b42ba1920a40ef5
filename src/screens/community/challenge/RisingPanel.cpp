/*
 * Builds a card from a frame, a heading and a dividing line, and slides it as one group between a
 * resting height and one just past the bottom of its place. It starts at the lower height, so it
 * stays out of sight until rise() runs. Everything on it is laid out from the card's own corner,
 * and only the group's position depends on where the place is.
 */
#include "screens/community/challenge/RisingPanel.h"

#include "core/Device.h"
#include "engine/Runtime.h"
#include "engine/display/Rectangle.h"
#include "screens/community/challenge/ChallengeColors.h"
#include "ui/Palette.h"
#include "ui/frame/PopupBg.h"
#include "ui/widget/IconLabel.h"

namespace virelle {

namespace {

// In mdp.
constexpr double headingHeight = 42;
constexpr double iconHeight = 22;
constexpr double rim = 1;
constexpr double framePixel = 1.0 / 3;

/// So much taller than it shows, that a rise which overshoots bares no lower edge.
constexpr double frameShareOfHeight = 1.25;

} // namespace

RisingPanel::RisingPanel(const Options& options)
    : m_place(options.place), m_contents(add<Group>()) {
    const double cardWidth = m_place.width();
    // A place 400 high gets a frame of 500, of which 100 hang below the place at rest.
    const double frameHeight = frameShareOfHeight * m_place.height();
    // The contents group was added first, in the initializer list, so the frame has to be sent
    // behind it.
    add<PopupBg>({.width = cardWidth,
                  .height = frameHeight,
                  .image = "float_dialog_bg.png",
                  .baseScale = framePixel * mdp / device().resourceScale,
                  .x = cardWidth / 2,
                  .y = frameHeight / 2})
        .toBack();

    auto& heading = m_contents.add<IconLabel>(
        {.icon = Sprite::Options{.name = options.icon, .height = iconHeight * mdp},
         .label = {.text = options.title,
                   .font = Font::SystemBold,
                   .fontSize = 15 * mdp,
                   .color = palette::title,
                   .maxWidth = cardWidth - 3 * iconHeight * mdp},
         .gap = 8 * mdp});
    heading.setPosition({cardWidth / 2, (headingHeight / 2 + 1) * mdp});
    m_contents.add<Rectangle>({.y = headingHeight * mdp,
                               .width = cardWidth,
                               .height = 1,
                               .anchorX = 0,
                               .anchorY = 1,
                               .color = challengeColors::line});
    setPosition({m_place.left, m_place.bottom + 1});
}

// In the card's own coordinates, not the screen's. It ends at the height of the place, not of the
// taller frame, and the rim keeps rows off the side borders.
Bounds RisingPanel::body() const {
    return {rim * mdp, headingHeight * mdp, m_place.width() - rim * mdp, m_place.height()};
}

void RisingPanel::rise(Milliseconds time, Easing easing, Action done) {
    transitions().to(
        *this, {.y = m_place.top, .time = time, .easing = easing, .onComplete = std::move(done)});
}

// Ends exactly where the constructor put the card, so that it can rise again.
void RisingPanel::sink(Milliseconds time, Easing easing, Action done) {
    transitions().to(
        *this,
        {.y = m_place.bottom + 1, .time = time, .easing = easing, .onComplete = std::move(done)});
}

} // namespace virelle
