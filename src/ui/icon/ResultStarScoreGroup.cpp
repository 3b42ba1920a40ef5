/*
 * Sets three stars in a row, the outer ones smaller, and fills them from left to right. Each fill
 * first resets all the stars, then schedules everything but the last half star as one run, and
 * that half after it.
 */
#include "ui/icon/ResultStarScoreGroup.h"

#include "core/Device.h"

#include <algorithm>
#include <cmath>

namespace virelle {

namespace {

// In mdp.
constexpr double starSpacing = 50;
constexpr double baseline = 30;

constexpr double outerScale = 0.7;
constexpr Milliseconds firstPartDelay = 400ms;
constexpr Milliseconds firstPartTime = 800ms;
constexpr Milliseconds lastHalfDelay = 500ms;
constexpr Milliseconds lastHalfTime = 400ms;

} // namespace

ResultStarScoreGroup::ResultStarScoreGroup(const Options& options) {
    for (int side = -1; side <= 1; ++side) {
        auto& star = add<ResultStarScore>(options);
        star.setScale(side == 0 ? 1 : outerScale);
        star.setPosition({side * starSpacing * mdp, baseline * mdp - star.contentHeight() / 2});
        m_listStars[side + 1] = &star;
    }
}

void ResultStarScoreGroup::fill(double stars) {
    for (auto* star : m_listStars)
        star->reset();
    if (stars <= 0)
        return;
    // Raising small counts to 0.5 keeps firstPart from going negative, and the upper limit keeps
    // the indices inside m_listStars.
    stars = std::clamp(stars, 0.5, double(m_listStars.size()));

    // For 2.5 stars, firstPart is 2 and two stars share 800 ms, starting at 400 and 800 ms. The
    // third gets its half at 500 + 800 = 1300 ms. For 0.5 there are no sharers and the loop is
    // skipped.
    const double firstPart = stars - 0.5;
    const auto sharers = static_cast<std::size_t>(std::ceil(firstPart));
    for (std::size_t index = 0; index < sharers; ++index) {
        const Milliseconds share = firstPartTime / sharers;
        fillUpTo(
            index, firstPart,
            {.delay = firstPartDelay + index * share, .time = share, .easing = Easing::OutQuad});
    }
    fillUpTo(static_cast<std::size_t>(std::ceil(stars)) - 1, stars,
             {.delay = lastHalfDelay + (sharers > 0 ? firstPartTime : 0ms),
              .time = lastHalfTime,
              .easing = Easing::InQuart});
}

/// Gives one star its part of that many stars.
void ResultStarScoreGroup::fillUpTo(std::size_t index, double stars, ResultStarScore::Rise rise) {
    const double fraction = std::min(1.0, stars - index);
    // With counts in halves, a star reaches fraction 1 in just one of its rises, so the signal
    // comes once for each whole star.
    if (fraction == 1)
        rise.onComplete = [this] { playSoundFillStar.emit(); };
    m_listStars[index]->fill(fraction, rise);
}

} // namespace virelle
