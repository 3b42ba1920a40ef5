// Makes an effect sound from its score: virelle-make-effects SCORE OUTPUT.ogg
//
// Each line of a score strikes one chime: its start in milliseconds, its MIDI key, its strength,
// how many milliseconds it rings, and its place from 0 (left) to 1 (right). "#" starts a comment.

#include <sndfile.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <fstream>
#include <iostream>
#include <numbers>
#include <sstream>
#include <vector>

namespace {

constexpr int sampleRate = 44100;
constexpr double framesPerMillisecond = sampleRate / 1000.0;
constexpr double pi = std::numbers::pi;

struct Chime {
    double start = 0;
    double key = 0;
    double strength = 0;
    double ring = 0;
    double place = 0;
};

struct Partial {
    double frequencyRatio;
    double strength;
    /// How much faster than the fundamental it dies away.
    double damping;
};

/// Close to a celesta: a round fundamental with a slow beat, and a short glint from the hammer.
constexpr std::array<Partial, 5> partials{
    {{1, 0.75, 1}, {1.002, 0.25, 1}, {2, 0.22, 1.6}, {3, 0.07, 2.6}, {4.1, 0.06, 5}}};

double chimeAt(const Chime& chime, double milliseconds) {
    constexpr double attack = 3;
    constexpr double decayTo60dB = 6.9;
    const double phase = 2 * pi * 440 * std::exp2((chime.key - 69) / 12) * milliseconds / 1000;
    double sample = 0;
    for (const Partial& partial : partials) {
        sample += partial.strength * std::sin(phase * partial.frequencyRatio) *
                  std::exp(-decayTo60dB * partial.damping * milliseconds / chime.ring);
    }
    return sample * chime.strength * std::min(1.0, milliseconds / attack);
}

void strike(const Chime& chime, std::vector<double>& stereo) {
    const auto first = static_cast<std::size_t>(chime.start * framesPerMillisecond);
    const auto length = static_cast<std::size_t>(chime.ring * framesPerMillisecond);
    stereo.resize(std::max(stereo.size(), 2 * (first + length)));
    for (std::size_t frame = 0; frame < length; ++frame) {
        const double sample = chimeAt(chime, static_cast<double>(frame) / framesPerMillisecond);
        stereo[2 * (first + frame)] += sample * std::cos(chime.place * pi / 2);
        stereo[2 * (first + frame) + 1] += sample * std::sin(chime.place * pi / 2);
    }
}

/// Interleaved stereo; empty when the score is missing or has a bad line.
std::vector<double> perform(std::ifstream score) {
    std::vector<double> stereo;
    for (std::string line; std::getline(score, line);) {
        if (line.empty() || line.front() == '#')
            continue;
        std::istringstream fields(line);
        Chime chime;
        if (!(fields >> chime.start >> chime.key >> chime.strength >> chime.ring >> chime.place))
            return {};
        strike(chime, stereo);
    }
    return stereo;
}

bool writeOgg(const char* path, const std::vector<double>& stereo) {
    SF_INFO format{
        .samplerate = sampleRate, .channels = 2, .format = SF_FORMAT_OGG | SF_FORMAT_VORBIS};
    SNDFILE* file = sf_open(path, SFM_WRITE, &format);
    if (!file)
        return false;
    const bool isWhole =
        sf_write_double(file, stereo.data(), std::ssize(stereo)) == std::ssize(stereo);
    return sf_close(file) == 0 && isWhole;
}

} // namespace

int main(int argumentCount, char** arguments) {
    if (argumentCount != 3) {
        std::cerr << "usage: virelle-make-effects SCORE OUTPUT.ogg\n";
        return 2;
    }
    const std::vector<double> stereo = perform(std::ifstream(arguments[1]));
    if (stereo.empty() || !writeOgg(arguments[2], stereo)) {
        std::cerr << "cannot make " << arguments[2] << " from " << arguments[1] << '\n';
        return 1;
    }
    return 0;
}
