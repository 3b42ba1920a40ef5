#include "ChordsFixture.h"
#include "engine/audio/AudioClip.h"
#include "plugins/synth/FluidSynthesizer.h"
#include "support/Listening.h"
#include "support/TestPlatform.h"

#include <cmath>
#include <numbers>

namespace virelle::test {

namespace {

constexpr int harmonicCount = 12;
/// After the attack, while the bow draws on.
constexpr double fromSecond = 0.3;
constexpr double toSecond = 1.0;

/// The strength of each harmonic of a sustained note in dB below its strongest, from the first
/// sound above silence on: the colour of the instrument, whatever its loudness.
std::vector<double> harmonicsOf(const std::vector<float>& samples, double fundamental) {
    const auto onset =
        std::ranges::find_if(samples, [](float sample) { return std::fabs(sample) > 1e-3F; }) -
        samples.begin();
    const auto first = static_cast<std::size_t>(onset + fromSecond * audioSampleRate);
    const auto count = static_cast<std::size_t>((toSecond - fromSecond) * audioSampleRate);
    EXPECT_LE(first + count, samples.size()) << "too short";
    std::vector<double> levels;
    for (int harmonic = 1; harmonic <= harmonicCount; ++harmonic) {
        const double step = 2 * std::numbers::pi * fundamental * harmonic / audioSampleRate;
        double real = 0;
        double imaginary = 0;
        for (std::size_t index = 0; index < count && first + index < samples.size(); ++index) {
            const double window =
                0.5 - 0.5 * std::cos(2 * std::numbers::pi * static_cast<double>(index) / count);
            const double sample = window * samples[first + index];
            real += sample * std::cos(step * static_cast<double>(index));
            imaginary += sample * std::sin(step * static_cast<double>(index));
        }
        levels.push_back(10 * std::log10(real * real + imaginary * imaginary + 1e-20));
    }
    const double strongest = std::ranges::max(levels);
    for (double& level : levels)
        level -= strongest;
    return levels;
}

/// How far apart two instruments' colours lie: the mean difference of their harmonics, in dB.
double distance(const std::vector<double>& a, const std::vector<double>& b) {
    double sum = 0;
    for (std::size_t harmonic = 0; harmonic < a.size(); ++harmonic)
        sum += std::fabs(a[harmonic] - b[harmonic]);
    return sum / static_cast<double>(a.size());
}

/// The key at full strength on one program of the SoundFont, with nothing else sounding.
std::vector<float> presetAlone(int program, int key) {
    TestPlatform platform;
    FluidSynthesizer synth(*platform.speaker);
    EXPECT_TRUE(synth.fluidInit(audioSampleRate));
    EXPECT_TRUE(synth.fluidSfLoad(platform.folders.resources / "default.sf2", true));
    synth.fluidProgramChange(0, program);
    synth.fluidNoteOn(0, key, 127);
    return listen(*platform.speaker, 1500ms).left;
}

class InstrumentSoundTest : public ChordsFixture {
protected:
    /// Bows the second string of a chord that stops it there, and records what sounds.
    std::vector<float> bowSecondString(Instrument instrument, int stop) {
        std::optional<ChordRecord> chord;
        for (int root = 0; root < ChordRecord::rootCount && !chord; ++root) {
            const ChordRecord candidate = chordsData::record(root, 0, 0);
            if (chordsData::notesOn(instrument, candidate)[1] == stop)
                chord = candidate;
        }
        EXPECT_TRUE(chord);
        startChords([&](SettingValues& settings) {
            settings.instrument = instrument;
            settings.chordsTable = {*chord};
        });
        const Path file = documents() / "bowed.wav";
        EXPECT_TRUE(driver().record(file));
        BowPlayer bow(*this, sectorAngle);
        bow.tiltTo(1);
        bow.stroke();
        bow.draw(1300ms);
        driver().stopRecording();
        bow.letGo();
        const auto recording = AudioClip::load(file);
        EXPECT_TRUE(recording);
        return recording ? recording->left : std::vector<float>{};
    }
};

TEST_F(InstrumentSoundTest, TheViolaAndTheCelloSoundTheirOwnPresets) {
    const struct {
        Instrument instrument;
        int stop;
        int key;
        double frequency;
    } cases[]{{Instrument::Viola, 2, 57, 220.0}, {Instrument::Cello, 0, 43, 98.0}};
    for (const auto& [instrument, stop, key, frequency] : cases) {
        SCOPED_TRACE(key);
        const auto bowed = harmonicsOf(bowSecondString(instrument, stop), frequency);
        const auto own = harmonicsOf(presetAlone(instrumentPrograms[instrument], key), frequency);
        const auto violin = harmonicsOf(presetAlone(instrumentPrograms.violin, key), frequency);
        // The limiter and the bow's loudness leave a little between the scene and the preset.
        EXPECT_LT(distance(bowed, own), 3);
        EXPECT_GT(distance(bowed, violin), 3 * distance(bowed, own));
    }
}

} // namespace

} // namespace virelle::test
