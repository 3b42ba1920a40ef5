/*
 * Reads a program and a velocity factor out of a track's name by plain text search. An underscore
 * decides how the program is found: with one, only the number after it counts; without one, a
 * table of words is searched.
 */
#include "sound/TrackWords.h"

#include <array>
#include <charconv>

namespace virelle {
namespace {

// Programs count from 0 here, unlike the numbers in track names.
struct ProgramWord {
    std::string_view word;
    int program;
};

/// Instruments before roles, so that a "cello melody" is a cello.
constexpr std::array<ProgramWord, 8> programWords{{{"violin", 40},
                                                   {"viola", 41},
                                                   {"cello", 42},
                                                   {"piano", 0},
                                                   {"guitar", 14},
                                                   {"synth", 51},
                                                   {"melody", 40},
                                                   {"chords", 0}}};

std::optional<int> programFromNumber(std::string_view text) {
    constexpr int programCount = 128;
    int number = 0;
    const char* const end = text.data() + text.size();
    // The number must fill the whole text, so "41a" is refused. Empty text, or a number too large
    // for an int, leaves `number` at 0 and fails the range check.
    if (std::from_chars(text.data(), end, number).ptr != end || number < 1 || number > programCount)
        return std::nullopt;
    return number - 1;
}

} // namespace

std::optional<int> programOfTrack(std::string_view trackName) {
    // The words are not tried as a fallback: "violin_2" gives program 1, and "violin_a" gives
    // none.
    if (const auto mark = trackName.find('_'); mark != std::string_view::npos)
        return programFromNumber(trackName.substr(mark + 1));
    // The first match in table order wins, wherever it stands in the name: "chords synth" gives
    // 51, not 0.
    for (const auto& [word, program] : programWords) {
        if (trackName.find(word) != std::string_view::npos)
            return program;
    }
    return std::nullopt;
}

double velocityFactorOfTrack(std::string_view trackName) {
    // An accompanying violin stays below the player's own; melody, chords and drums keep theirs.
    return trackName.find("violin") != std::string_view::npos ? 0.5 : 1;
}

} // namespace virelle
