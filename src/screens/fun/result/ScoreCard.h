#pragma once

#include "engine/base/Callback.h"
#include "engine/display/Group.h"

namespace virelle {

class ResultStarScoreGroup;
class Text;
class Ui;

/// The stars and the score of a run, which fill and count up together.
class ScoreCard : public Group {
public:
    explicit ScoreCard(Ui& ui);

    /// A star has become whole.
    Signal<> starFilled;

    /// Stops, and goes back to no stars and no points.
    void reset();
    void countUp(int score, double stars, Action onCounted);

private:
    void celebrateStar();

    ResultStarScoreGroup& m_stars;
    Text& m_textScore;
    std::size_t m_filledStars = 0;
    Scope m_counting;
};

} // namespace virelle
