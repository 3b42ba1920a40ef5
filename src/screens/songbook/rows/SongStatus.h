#pragma once

#include <optional>
#include <string>

namespace virelle {

/// How the player stands with a song, as its row shows it.
struct SongStatus {
    bool isFavorite = false;
    /// What marks today's song; absent for every other.
    std::optional<std::string> dailyLabel;
    std::optional<double> stars;
    /// Among friends, once the player has a violin score.
    std::optional<int> rank;
};

} // namespace virelle
