/*
 * Records what an offline output renders and measures its loudness and pitch. listen() gathers
 * both channels into a HeardSound; peak() scans both of them, while centsFrom() looks in the left
 * one for the lag at which it best resembles itself.
 */
#include "support/Listening.h"

#include "engine/audio/OfflineAudioOutput.h"

#include <algorithm>
#include <cmath>

namespace virelle::test {

double HeardSound::peak() const {
    // This floor keeps the logarithm finite: 20 * log10(1e-10) is -200.
    float highest = 1e-10F;
    for (const auto* side : {&left, &right}) {
        for (const float *sample = side->data(), *end = sample + side->size(); sample != end;
             ++sample)
            highest = std::max(highest, std::fabs(*sample));
    }
    return 20 * std::log10(highest);
}

double HeardSound::centsFrom(double frequency) const {
    const auto likeness = [this](std::size_t lag) {
        double sum = 0;
        for (std::size_t frame = 0; frame + lag < left.size(); ++frame)
            sum += left[frame] * left[frame + lag];
        // The mean, not the sum, since longer lags have fewer pairs to add up.
        return sum / static_cast<double>(left.size() - lag);
    };
    const double expectedPeriod = audioSampleRate / frequency;
    std::size_t period = 0;
    double best = -1;
    // An expected period of 100 frames tries the lags 75 to 133.
    for (auto lag = static_cast<std::size_t>(expectedPeriod * 0.75); lag < expectedPeriod / 0.75;
         ++lag) {
        if (const double candidate = likeness(lag); candidate > best) {
            best = candidate;
            period = lag;
        }
    }
    // The top of the parabola through the best lag and its neighbours.
    const double before = likeness(period - 1);
    const double after = likeness(period + 1);
    const double exactPeriod = period + (before - after) / (2 * (before - 2 * best + after));
    // Positive when the note is higher than the frequency, as its period is then the shorter one.
    return 1200 * std::log2(expectedPeriod / exactPeriod);
}

HeardSound listen(OfflineAudioOutput& output, Milliseconds time) {
    HeardSound sound;
    const Scope listening;
    output.rendered.connect(listening, [&](const AudioBlock& block) {
        sound.left.insert(sound.left.end(), block.left, block.left + block.frames);
        sound.right.insert(sound.right.end(), block.right, block.right + block.frames);
    });
    output.advance(time);
    return sound;
}

} // namespace virelle::test
