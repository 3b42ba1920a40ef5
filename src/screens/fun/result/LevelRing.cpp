/*
 * Draws a level number inside a progress ring, with the gained experience below it, and animates
 * both. The constructor shows the starting level at once; after that, fillTo() moves the ring
 * within a level and levelUp() chains a full ring, a restart and the rolling number.
 */
#include "screens/fun/result/LevelRing.h"

#include "core/Device.h"
#include "engine/display/Circle.h"
#include "engine/display/Text.h"
#include "screens/controls/CircleProgress.h"
#include "screens/controls/RollingNumber.h"
#include "screens/fun/result/RewardBackdrop.h"
#include "screens/fun/result/RewardColors.h"

namespace virelle {

namespace {

// In mdp.
constexpr double diameter = 126;
constexpr double ringY = -18;
constexpr Size windowSize{84, 60};
constexpr double rollDistance = 90;

constexpr double ringStep = 0.007;

} // namespace

LevelRing::LevelRing(UserLevel level, int gainedExp)
    : m_ring(add<CircleProgress>({.imageFull = "circle_progress.png",
                                  .imageEmpty = "circle_progress_gray.png",
                                  .diameter = diameter * mdp,
                                  .continuous = true})),
      m_number(add<RollingNumber>({.number = level.level,
                                   .fontSize = 54 * mdp,
                                   .window = {windowSize.width * mdp, windowSize.height * mdp},
                                   .rollDistance = rollDistance * mdp,
                                   .y = (ringY + 7) * mdp})) {
    m_ring.y = ringY * mdp;
    m_ring.fill(level.fraction);
    // At 0.46 of the diameter the disc's radius is about 58 mdp, within the ring's 63, and
    // toBack() keeps it behind the ring and number that were added before it.
    add<Circle>({.y = m_ring.y, .radius = 0.46 * diameter * mdp, .color = rewardColors::card})
        .toBack();
    add<Text>({.text = "Level",
               .fontSize = 13 * mdp,
               .color = rewardColors::muted,
               .y = (ringY - 28) * mdp});
    add<Text>({.text = "+" + std::to_string(gainedExp) + " EXP",
               .font = Font::SystemBold,
               .fontSize = 20 * mdp,
               .color = rewardColors::gold,
               .y = (ringY + diameter / 2 + 21) * mdp});
}

void LevelRing::fillTo(double fraction, Action onFilled) {
    m_ring.fill(fraction, {.time = 1000ms, .onComplete = std::move(onFilled), .step = ringStep});
}

// The ring fills to the end just once, even if several levels were gained: from 3 to 5, the number
// rolls straight to 5. onRolledIn follows the number, not the second fill.
void LevelRing::levelUp(UserLevel level, Action onRolledIn) {
    fillTo(1, [this, level, onRolledIn = std::move(onRolledIn)] {
        burstSparkles(*this, m_ring.position(), 0.8 * diameter * mdp);
        // Without the reset, the next fill would start from a full ring.
        m_ring.reset();
        fillTo(level.fraction, {});
        m_number.rollTo(level.level, onRolledIn);
    });
}

} // namespace virelle
