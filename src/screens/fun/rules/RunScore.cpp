/*
 * Turns score reports into points. The first report for a step scores it, and further reports for
 * the same step keep a hold alive. The bonus itself is paid by countHold, which runs on frames and
 * reads the time of the last report.
 */
#include "screens/fun/rules/RunScore.h"

#include "screens/fun/rules/StreamEvents.h"

#include <algorithm>
#include <cmath>

namespace virelle {

namespace {

constexpr int leastPoints = 5;
constexpr int accuracyPoints = 10;
constexpr int holdPointsPerSecond = 50;
constexpr Milliseconds holdCountInterval = 50ms;

} // namespace

// Rounds up: accuracy 0 gives 5, 0.31 gives 5 + 4 = 9, and 1 gives 15.
int RunScore::pointsFor(double accuracy) {
    return leastPoints + static_cast<int>(std::ceil(accuracyPoints * accuracy));
}

double RunScore::averageAccuracy(std::size_t stepCount) const {
    const auto count = std::max<std::size_t>({m_run.numOnScore, stepCount, 1});
    return m_run.totalAccuracy / static_cast<double>(count);
}

void RunScore::onScore(const ScoreReport& report, Milliseconds time) {
    if (report.step == m_run.lastStep)
        keepHolding(time);
    else
        scoreNote(report, time);
}

void RunScore::scoreNote(const ScoreReport& report, Milliseconds time) {
    stopHold();
    const double accuracy = report.accuracy.value_or(0);
    const int points = pointsFor(accuracy);
    m_run.playScore += points;
    m_run.totalAccuracy += accuracy;
    ++m_run.numOnScore;
    m_run.lastStep = report.step;
    m_run.lastReport = time;
    noteScored.emit(report.step, points);
}

void RunScore::keepHolding(Milliseconds time) {
    // A late report does not renew lastReport, so a forgotten step stays forgotten until another
    // step scores.
    if (isForgotten(time))
        return;
    m_run.lastReport = time;
    if (!m_run.hold)
        m_run.hold = Hold{.start = time, .lastCount = time};
    noteHeld.emit();
}

void RunScore::countHold(Milliseconds time) {
    if (!m_run.hold || time - m_run.hold->lastCount <= holdCountInterval)
        return;
    if (isForgotten(time)) {
        stopHold();
        return;
    }
    Hold& hold = *m_run.hold;
    // Counted from the start each time, so fractions are not lost: 130 ms gives 6, 190 ms gives 9,
    // and the second count adds only 3.
    const int bonus = static_cast<int>(holdPointsPerSecond * (time - hold.start) / 1s);
    m_run.playScore += bonus - hold.bonus;
    hold.bonus = bonus;
    hold.lastCount = time;
    bonusChanged.emit(bonus);
}

} // namespace virelle
