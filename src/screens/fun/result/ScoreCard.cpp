/*
 * Counts the score up while the star group fills, and throws sparkles from each star as the group
 * reports it full. The number runs in a scope that `reset` can stop, and a count of filled stars
 * links each report to its star. Every `countUp` starts from `reset`, so one card serves run after
 * run.
 */
#include "screens/fun/result/ScoreCard.h"

#include "core/Device.h"
#include "engine/Runtime.h"
#include "engine/display/Text.h"
#include "screens/fun/result/RewardBackdrop.h"
#include "screens/fun/result/RewardColors.h"
#include "ui/Ui.h"
#include "ui/icon/ResultStarScore.h"
#include "ui/icon/ResultStarScoreGroup.h"
#include "ui/sprite/Sprite.h"

namespace virelle {

namespace {

// In mdp.
constexpr double starsY = -48;
constexpr double scoreY = 26;
constexpr double plateY = 68;
constexpr double plateWidth = 190;

constexpr double starScale = 1.4;
constexpr Milliseconds countTime = 2000ms;

} // namespace

ScoreCard::ScoreCard(Ui& ui)
    : m_stars(add<ResultStarScoreGroup>({.unactiveColor = Color::hex(0x6d7aa6)})),
      m_textScore(add<Text>({.text = "0",
                             .font = Font::SystemBold,
                             .fontSize = 46 * mdp,
                             .color = rewardColors::ivory,
                             .y = scoreY * mdp,
                             .maxWidth = plateWidth * mdp})) {
    m_stars.setScale(starScale);
    m_stars.y = starsY * mdp;
    m_stars.playSoundFillStar.connect(*this, [this] { celebrateStar(); });

    add<Sprite>({.image = "total_score_bg.png", .width = plateWidth * mdp, .y = plateY * mdp});
    add<Text>({.text = ui.getString(StringKey::POPUP_RESULT_TOTAL_SCORE),
               .font = Font::SystemBold,
               .fontSize = 13 * mdp,
               .color = rewardColors::ivory,
               .y = (plateY - 3) * mdp,
               .maxWidth = 0.68 * plateWidth * mdp});
}

void ScoreCard::reset() {
    // Stopped first, so that no late step of an old count can overwrite the "0" set below.
    m_counting.reset();
    m_filledStars = 0;
    m_stars.fill(0);
    m_textScore.setText("0");
}

void ScoreCard::countUp(int score, double stars, Action onCounted) {
    reset();
    m_stars.fill(stars);
    // Fractions are cut off, so 419.9 still shows 419 and the full score appears only at the end.
    const auto show = [this](double value) {
        m_textScore.setText(std::to_string(static_cast<int>(value)));
    };
    // The count gathers speed: a score of 420 stands at 105 after half the time. A score of 0
    // takes no time, so `onCounted` does not wait two seconds for nothing.
    transitions().animate(m_counting, {.to = static_cast<double>(score),
                                       .time = score > 0 ? countTime : 0ms,
                                       .easing = Easing::InQuad,
                                       .onStep = show,
                                       .onComplete = std::move(onCounted)});
}

void ScoreCard::celebrateStar() {
    // Relies on the group reporting its stars in order from the first. The index starts at 0 and
    // moves on after use.
    const ResultStarScore& star = m_stars.star(m_filledStars++);
    // The star lies in a scaled group, so its origin goes through content coordinates to reach
    // those of this card, which the sparkles are added to.
    burstSparkles(*this, contentToLocal(star.localToContent({})), 70 * mdp * star.xScale);
    starFilled.emit();
}

} // namespace virelle
