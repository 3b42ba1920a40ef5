#pragma once

#include "engine/base/Signal.h"
#include "engine/base/Time.h"

#include <optional>

namespace virelle {

struct ScoreReport;

/// The points of one run: 5 to 15 for each note by its accuracy, and 50 a second for holding a
/// long one. A hold counts for as long as its reports keep coming.
class RunScore {
public:
    /// A note or a hold is forgotten this long after its last report.
    static constexpr Milliseconds reportLifetime = 500ms;

    /// A step has earned these points.
    Signal<std::size_t, int> noteScored;
    /// That note is still being held.
    Signal<> noteHeld;
    /// The present hold has earned this much so far.
    Signal<int> bonusChanged;

    static int pointsFor(double accuracy);

    int playScore() const { return m_run.playScore; }
    /// Over that many steps, of which those that were not scored count as 0.
    double averageAccuracy(std::size_t stepCount) const;

    void reset() { m_run = {}; }
    void onScore(const ScoreReport& report, Milliseconds time);
    /// Call it every frame.
    void countHold(Milliseconds time);
    void stopHold() { m_run.hold.reset(); }

private:
    struct Hold {
        Milliseconds start{0};
        Milliseconds lastCount{0};
        int bonus = 0;
    };
    struct Run {
        int playScore = 0;
        double totalAccuracy = 0;
        std::size_t numOnScore = 0;
        std::optional<std::size_t> lastStep;
        Milliseconds lastReport{0};
        std::optional<Hold> hold;
    };

    void scoreNote(const ScoreReport& report, Milliseconds time);
    void keepHolding(Milliseconds time);
    bool isForgotten(Milliseconds time) const { return time - m_run.lastReport >= reportLifetime; }

    Run m_run;
};

} // namespace virelle
