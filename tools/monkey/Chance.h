#pragma once

#include "engine/base/Time.h"
#include "engine/system/Random.h"

#include <numeric>
#include <vector>

namespace virelle::test {

/// The monkey's dice.
class Chance : public Random {
public:
    using Random::Random;

    bool oneIn(int count) { return integer(1, count) == 1; }
    Milliseconds upTo(Milliseconds longest) { return longest * real(); }

    template <typename List>
    const auto& anyOf(const List& list) {
        return list[index(list.size())];
    }

    /// An index, each as likely as its weight.
    std::size_t weighted(const std::vector<double>& weights) {
        double rest = real(0, std::accumulate(weights.begin(), weights.end(), 0.0));
        std::size_t chosen = 0;
        while (chosen + 1 < weights.size() && (rest -= weights[chosen]) >= 0)
            ++chosen;
        return chosen;
    }
};

} // namespace virelle::test
