/*
 * Draws all numbers from one Mersenne Twister, so a seed repeats a run only when the same calls
 * come in the same order.
 */
#include "engine/system/Random.h"

#include <algorithm>
#include <random>

namespace virelle {

struct Random::Generator : std::mt19937_64 {
    using std::mt19937_64::mt19937_64;
};

Random::Random(std::optional<std::uint64_t> seed)
    : m_generator(std::make_unique<Generator>(seed ? *seed : std::random_device()())) {}

// Defined here because the generator's type is complete only in this file.
Random::~Random() = default;

int Random::integer(int low, int high) {
    // A high below low is raised to it: integer(5, 2) gives 5.
    return std::uniform_int_distribution(low, std::max(low, high))(*m_generator);
}

double Random::real(double low, double high) {
    return low + (high - low) * std::uniform_real_distribution()(*m_generator);
}

std::size_t Random::index(std::size_t count) {
    return static_cast<std::size_t>(integer(0, static_cast<int>(count) - 1));
}

} // namespace virelle
