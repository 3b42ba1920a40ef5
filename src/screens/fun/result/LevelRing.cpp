#include "screens/fun/result/LevelRing.h"

#include "core/Device.h"
#include "engine/Runtime.h"
#include "engine/display/Circle.h"
#include "engine/display/Container.h"
#include "engine/display/Text.h"
#include "engine/time/Transitions.h"
#include "screens/controls/CircleProgress.h"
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
constexpr Milliseconds rollTime = 1000ms;

} // namespace

LevelRing::LevelRing(UserLevel level, int gainedExp)
    : m_ring(add<CircleProgress>({.imageFull = "circle_progress.png",
                                  .imageEmpty = "circle_progress_gray.png",
                                  .diameter = diameter * mdp,
                                  .continuous = true})),
      m_window(add<Container>({.y = (ringY + 7) * mdp,
                               .width = windowSize.width * mdp,
                               .height = windowSize.height * mdp})),
      m_number(&addNumber(level.level)) {
    m_ring.y = ringY * mdp;
    m_ring.fill(level.fraction);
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

void LevelRing::levelUp(UserLevel level, Action onRolledIn) {
    fillTo(1, [this, level, onRolledIn = std::move(onRolledIn)] {
        burstSparkles(*this, m_ring.position(), 0.8 * diameter * mdp);
        m_ring.reset();
        fillTo(level.fraction, {});
        rollIn(level.level, onRolledIn);
    });
}

Text& LevelRing::addNumber(int level) {
    return m_window.add<Text>({.text = std::to_string(level),
                               .font = Font::SystemBold,
                               .fontSize = 54 * mdp,
                               .color = rewardColors::ivory,
                               .maxWidth = windowSize.width * mdp});
}

void LevelRing::rollIn(int level, Action onRolledIn) {
    Text& old = *m_number;
    m_number = &addNumber(level);
    m_number->y = rollDistance * mdp;
    transitions().to(*m_number,
                     {.y = 0,
                      .time = rollTime,
                      .easing = Easing::OutQuad,
                      .onStep = [this, &old] { old.y = m_number->y - rollDistance * mdp; },
                      .onComplete =
                          [&old, onRolledIn = std::move(onRolledIn)] {
                              old.removeSelf();
                              onRolledIn();
                          }});
}

} // namespace virelle
