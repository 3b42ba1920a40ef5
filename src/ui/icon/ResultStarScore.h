#pragma once

#include "engine/base/Callback.h"
#include "engine/display/Group.h"
#include "engine/time/Easing.h"

namespace virelle {

class Container;

/// A large star in which gold rises from the bottom.
class ResultStarScore : public Group {
public:
    struct Options {
        /// The colour of the empty star.
        Color unactiveColor;
    };

    struct Rise {
        Milliseconds delay{0};
        /// At once, when there is none.
        std::optional<Milliseconds> time;
        Easing easing;
        Action onComplete;
    };

    explicit ResultStarScore(const Options& options);

    /// To a fraction from 0 to 1; any other is ignored.
    void fill(double fraction, const Rise& rise);
    void fill(double fraction);
    /// Empties the star and drops the rises still to come.
    void reset();
    double filledFraction() const;

private:
    void setLevel(double level);
    void reAlign();

    DisplayObject& m_star;
    Container& m_window;
    DisplayObject& m_gold;
};

} // namespace virelle
