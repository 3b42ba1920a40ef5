#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>

namespace virelle {

/// Chance for games and decorations, repeatable from a seed. Not for secrets.
class Random {
public:
    /// Without a seed every run differs.
    explicit Random(std::optional<std::uint64_t> seed = {});
    ~Random();

    /// From `low` to `high`, both included.
    int integer(int low, int high);
    /// From `low` up to, but not including, `high`.
    double real(double low = 0, double high = 1);
    /// An index into a list of `count` elements, which is not empty.
    std::size_t index(std::size_t count);

private:
    struct Generator;
    std::unique_ptr<Generator> m_generator;
};

} // namespace virelle
