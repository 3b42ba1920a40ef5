/*
 * Starts a synthesizer, loads a SoundFont from the storage folder and draws a row of squares that
 * play notes while touched. The constructor works in that order and sets up the channel last. The
 * touch handlers call the synthesizer through this object, so both must last as long as touches
 * can arrive. The pads share one channel, so a controller changed by one of them applies to them
 * all.
 */
#include "app/SynthTestPads.h"

#include "engine/Runtime.h"
#include "engine/display/Group.h"
#include "engine/display/Rectangle.h"
#include "engine/input/Touches.h"
#include "plugins/synth/Synthesizer.h"
#include "screens/harness/HarnessPrint.h"

namespace virelle {

namespace {

constexpr int channel = 0;
constexpr int sampleRate = 44100;
constexpr double padSide = 200;
constexpr double firstLeft = 100;
constexpr double padGap = 50;
constexpr double bottomMargin = 20;

namespace controller {
constexpr int modulationWheel = 1;
constexpr int volume = 7;
constexpr int pan = 10;
constexpr int sustain = 64;
constexpr int reverb = 91;
constexpr int tremolo = 92;
constexpr int chorus = 93;
constexpr int detune = 94;
constexpr int phaser = 95;
} // namespace controller

} // namespace

SynthTestPads::SynthTestPads(Synthesizer& synth, Group& stage, const Path& storage, Print print)
    : m_synth(synth) {
    const bool isStarted = synth.fluidInit(sampleRate);
    const Path file = storage / soundFont;
    // Whether the file exists is printed before the load is tried, so that a missing file can be
    // told from one that fails to load.
    print(printLine(file.string(), isFile(file)));
    print(printLine("midisynth.fluidInit", isStarted));
    print(printLine("midisynth.fluidSfLoad", synth.fluidSfLoad(file, true)));

    // Two pads may be held at once.
    touches().setMultitouch(true);
    const double bottom = runtime().contentSize().height - bottomMargin;
    // The left edges fall at 100, 350, 600, 850 and 1100. The last pad ends at 1300, which leaves
    // 100 of the 1400 wide content.
    for (std::size_t pad = 0; pad < std::size(keys); ++pad)
        addPad(stage, keys[pad], firstLeft + pad * (padSide + padGap), bottom);
    setUpChannel();
}

void SynthTestPads::setUpChannel() {
    constexpr int program = 40;
    // The middle of MIDI's 14-bit range of 0 to 16383, which means no bend.
    constexpr int pitchBend = 8192;
    constexpr int pitchWheelSensitivity = 64;
    m_synth.fluidProgramChange(channel, program);
    m_synth.fluidPitchBend(channel, pitchBend);
    m_synth.fluidPitchWheelSensitivity(channel, pitchWheelSensitivity);
    // Controller values run from 0 to 127. Sustain at 64 already counts as a pressed pedal in
    // MIDI, which matters when a pad is released.
    const std::pair<int, int> controls[] = {
        {controller::pan, 42},    {controller::volume, 127}, {controller::reverb, 64},
        {controller::chorus, 64}, {controller::sustain, 64}, {controller::modulationWheel, 64},
        {controller::detune, 64}, {controller::phaser, 64},  {controller::tremolo, 64}};
    for (const auto& [number, value] : controls)
        m_synth.fluidControlChange(channel, number, value);
}

/// A cancelled touch ends its note as a lift does, or the note would ring on for good.
void SynthTestPads::addPad(Group& stage, int key, double left, double bottom) {
    auto& pad = stage.add<Rectangle>({.x = left,
                                      .y = bottom,
                                      .width = padSide,
                                      .height = padSide,
                                      .anchorX = 0,
                                      .anchorY = 1,
                                      .color = Color::grey(0.8)});
    pad.touch.connect(pad, [this, key, &pad](const TouchEvent& event) {
        if (event.phase == TouchPhase::Began) {
            m_synth.fluidNoteOn(channel, key, velocity);
            // Focus is kept per touch id, so two fingers can hold two pads independently.
            touches().setFocus(event.id, pad);
        } else if (event.isRelease()) {
            touches().releaseFocus(event.id);
            // The pedal has to be up, or the note would be held past its note-off. Nothing here
            // presses it again, so later notes play without it.
            m_synth.fluidControlChange(channel, controller::sustain, 0);
            m_synth.fluidNoteOff(channel, key);
        }
        return true;
    });
}

} // namespace virelle
