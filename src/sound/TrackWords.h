#pragma once

#include <optional>
#include <string_view>

// What the words in a track's name say about its sound. Case matters.

namespace virelle {

/// "melody_41" names program 40, counting from 1; a name without "_" takes the program of an
/// instrument word that it contains.
std::optional<int> programOfTrack(std::string_view trackName);

/// The factor on the velocity of the track's notes.
double velocityFactorOfTrack(std::string_view trackName);

} // namespace virelle
