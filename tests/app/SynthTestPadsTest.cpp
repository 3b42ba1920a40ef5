/*
 * Checks the on-screen test pads by feeding touches to a Runtime and comparing the calls that
 * reach the synthesizer. RecordingSynth turns each call into a short line of text, so that a test
 * can compare the order and the arguments in one go. The fixture's tests look at touches after
 * set-up, while the SynthTestPadsStart tests build the pads themselves to see the set-up calls,
 * the printed lines and the layout.
 */
#include "app/SynthTestPads.h"

#include "engine/Runtime.h"
#include "engine/display/Group.h"
#include "plugins/synth/Synthesizer.h"
#include "support/TemporaryFolder.h"

#include <gmock/gmock.h>

namespace virelle::test {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

/// Writes down what the pads ask of the synthesizer.
struct RecordingSynth : Synthesizer {
    bool fluidInit(int sampleRate) override {
        calls.push_back("init " + std::to_string(sampleRate));
        return true;
    }
    // No load succeeds here, so the tests that use this synthesizer run the pads without a sound
    // font id.
    std::optional<int> fluidSfLoad(const std::filesystem::path& file, bool reset) override {
        calls.push_back("load " + file.filename().string() + (reset ? " reset" : ""));
        return std::nullopt;
    }
    void fluidNoteOn(int channel, int key, int velocity) override {
        calls.push_back("on " + std::to_string(channel) + " " + std::to_string(key) + " " +
                        std::to_string(velocity));
    }
    void fluidNoteOff(int channel, int key) override {
        calls.push_back("off " + std::to_string(channel) + " " + std::to_string(key));
    }
    void fluidControlChange(int channel, int controller, int value) override {
        calls.push_back("cc " + std::to_string(channel) + " " + std::to_string(controller) + " " +
                        std::to_string(value));
    }
    void fluidProgramChange(int channel, int program) override {
        calls.push_back("program " + std::to_string(channel) + " " + std::to_string(program));
    }
    bool fluidPitchBend(int channel, int value) override {
        calls.push_back("bend " + std::to_string(channel) + " " + std::to_string(value));
        return true;
    }
    bool fluidPitchWheelSensitivity(int channel, int semitones) override {
        calls.push_back("range " + std::to_string(channel) + " " + std::to_string(semitones));
        return true;
    }
    std::vector<std::string> calls;
};

// Members are built in the order of their declaration, and the pads are handed the synthesizer,
// the folder and the list of prints, so `pads` has to stay last. It is then also destroyed before
// the things it was given.
struct SynthTestPadsTest : testing::Test {
    // This body runs after the members are built, so it drops the calls that the pads made during
    // set-up and leaves the tests with what the touches cause.
    SynthTestPadsTest() { synth.calls.clear(); }

    /// The centre of the pad of that key.
    static Point padOf(int index) { return {200.0 + 250 * index, 720 - 20 - 100}; }

    Runtime runtime{{.contentSize = SynthTestPads::contentSize}};
    RecordingSynth synth;
    TemporaryFolder storage;
    std::vector<std::string> prints;
    SynthTestPads pads{synth, stage(), storage.path(),
                       [this](const std::string& line) { prints.push_back(line); }};
};

TEST_F(SynthTestPadsTest, SoundsItsNoteUntilTheFingerLifts) {
    runtime.feedTouch(TouchPhase::Began, 1, padOf(2));
    // Pad 2 has its centre at x = 200 + 2 × 250 = 700, so the finger moves to 1000, beyond the
    // centre of pad 3 at 950. The touch stays with the pad where it began, and no second note
    // sounds.
    runtime.feedTouch(TouchPhase::Moved, 1, padOf(2) + Point{300, 0});
    EXPECT_THAT(synth.calls, ElementsAre("on 0 90 127"));
    runtime.feedTouch(TouchPhase::Ended, 1, padOf(3));
    // Controller 64 is the sustain pedal in MIDI. Set-up puts it at 64, which counts as held, so
    // it has to go to 0 or the note would ring on after its note-off. The key is 90, that of the
    // pad first touched, although the finger lifts over pad 3.
    EXPECT_THAT(synth.calls, ElementsAre("on 0 90 127", "cc 0 64 0", "off 0 90"));
}

TEST_F(SynthTestPadsTest, TwoPadsAreIndependentAndACancelEndsItsNote) {
    runtime.feedTouch(TouchPhase::Began, 1, padOf(0));
    runtime.feedTouch(TouchPhase::Began, 2, padOf(4));
    runtime.feedTouch(TouchPhase::Cancelled, 2, padOf(4));
    // The cancelled touch ends key 110 of pad 4 and leaves key 70 of pad 0 sounding until its own
    // finger lifts.
    EXPECT_THAT(synth.calls, ElementsAre("on 0 70 127", "on 0 110 127", "cc 0 64 0", "off 0 110"));
    runtime.feedTouch(TouchPhase::Ended, 1, padOf(0));
    EXPECT_EQ(synth.calls.back(), "off 0 70");
}

TEST(SynthTestPadsStart, PrintsAMissingSoundFontAndSetsUpTheChannelAnyway) {
    Runtime runtime({.contentSize = SynthTestPads::contentSize});
    RecordingSynth synth;
    TemporaryFolder storage;
    std::vector<std::string> prints;
    // Pads are counted from here, so the test does not depend on how many children the stage
    // already has.
    const std::size_t before = stage().numChildren();
    SynthTestPads pads(synth, stage(), storage.path(),
                       [&](const std::string& line) { prints.push_back(line); });
    ASSERT_EQ(prints.size(), 3u);
    EXPECT_THAT(prints[0], HasSubstr("GeneralUser GS FluidSynth v1.44.sf2\tfalse"));
    EXPECT_EQ(prints[1], "midisynth.fluidInit\ttrue");
    // A load that gave no id ends the line, as a missing value ends every print.
    EXPECT_EQ(prints[2], "midisynth.fluidSfLoad");
    EXPECT_EQ(stage().numChildren(), before + 5);
    // ElementsAre also fails on an extra call or a changed order. The bend of 8192 is the middle
    // of MIDI's range from 0 to 16383, which means no bend.
    EXPECT_THAT(synth.calls,
                ElementsAre("init 44100", "load GeneralUser GS FluidSynth v1.44.sf2 reset",
                            "program 0 40", "bend 0 8192", "range 0 64", "cc 0 10 42", "cc 0 7 127",
                            "cc 0 91 64", "cc 0 93 64", "cc 0 64 64", "cc 0 1 64", "cc 0 94 64",
                            "cc 0 95 64", "cc 0 92 64"));
}

TEST(SynthTestPadsStart, ShowsEveryPadWholeAboveTheBottomEdge) {
    Runtime runtime({.contentSize = SynthTestPads::contentSize});
    // The base class can be used as it is, since this test looks at the layout and not at the
    // calls.
    Synthesizer silent;
    TemporaryFolder storage;
    const std::size_t first = stage().numChildren();
    SynthTestPads pads(silent, stage(), storage.path(), [](const std::string&) {});
    ASSERT_EQ(stage().numChildren(), first + 5);
    for (std::size_t pad = 0; pad < 5; ++pad) {
        const Bounds box = stage().child(first + pad).contentBounds();
        EXPECT_GE(box.left, 0) << pad;
        EXPECT_LE(box.right, SynthTestPads::contentSize.width) << pad;
        // padOf() relies on the same margin of 20: it takes the centre 100 above that edge, at 720
        // - 20 - 100 = 600. If the margin changes, both places must follow.
        EXPECT_EQ(box.bottom, SynthTestPads::contentSize.height - 20) << pad;
    }
}

} // namespace
} // namespace virelle::test
