#pragma once

#include <array>
#include <cstddef>
#include <optional>

namespace virelle {

/// Which of a song's three parts is played, and with which sound.
enum class Instrument { Violin, Viola, Cello };

inline constexpr std::array allInstruments{Instrument::Violin, Instrument::Viola,
                                           Instrument::Cello};

/// One value for each instrument.
///
///     constexpr PerInstrument<int> lowestKey{55, 48, 36};
///     lowestKey[Instrument::Viola];
template <typename T>
struct PerInstrument {
    T violin{};
    T viola{};
    T cello{};

    constexpr T& operator[](Instrument instrument) { return pick(*this, instrument); }
    constexpr const T& operator[](Instrument instrument) const { return pick(*this, instrument); }
    bool operator==(const PerInstrument&) const = default;

private:
    template <typename Self>
    static constexpr auto& pick(Self& self, Instrument instrument) {
        if (instrument == Instrument::Violin)
            return self.violin;
        return instrument == Instrument::Viola ? self.viola : self.cello;
    }
};

/// The number that stands for an instrument in files and on the wire: 1, 2 or 3.
constexpr int instrumentNumber(Instrument instrument) {
    return static_cast<int>(instrument) + 1;
}

constexpr std::optional<Instrument> instrumentFromNumber(int number) {
    if (number < 1 || number > static_cast<int>(allInstruments.size()))
        return std::nullopt;
    return allInstruments[static_cast<std::size_t>(number - 1)];
}

/// The General MIDI program of each instrument, counted from 0.
inline constexpr PerInstrument<int> instrumentPrograms{40, 41, 42};

} // namespace virelle
