#pragma once

#include "ui/icon/ResultStarScore.h"

#include <array>

namespace virelle {

/// The three stars of a result. They fill briskly, and the last half star after a pause.
class ResultStarScoreGroup : public Group {
public:
    using Options = ResultStarScore::Options;

    explicit ResultStarScoreGroup(const Options& options = {});

    /// A star has become whole.
    Signal<> playSoundFillStar;

    /// Starts from empty. The count is in halves, from 0 to 3.
    void fill(double stars);
    const ResultStarScore& star(std::size_t index) const { return *m_listStars.at(index); }

private:
    void fillUpTo(std::size_t index, double stars, ResultStarScore::Rise rise);

    std::array<ResultStarScore*, 3> m_listStars{};
};

} // namespace virelle
