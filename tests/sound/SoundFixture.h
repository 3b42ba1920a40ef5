#pragma once

#include "engine/Runtime.h"
#include "plugins/synth/FluidSynthesizer.h"
#include "sound/Sound.h"
#include "sound/SoundManager.h"
#include "sound/ZBFluidSynth.h"
#include "support/Frames.h"
#include "support/TestCore.h"

#include <gmock/gmock.h>

namespace virelle::test {

/// The sound layer on the real synthesizer, with a record of what that was told.
struct SoundFixture : testing::Test {
    using Type = SynthesizerEvent::Type;

    explicit SoundFixture(const TestPlatform::Adjust& adjust = {}) : world(adjust) {
        world.plugins.synthesizer.performed.connect(owner, [this](const SynthesizerEvent& event) {
            events.push_back(event);
            times.push_back(now().count());
        });
    }

    /// Starts the synthesizer as start-up does, and forgets the events of that.
    void startSynthesizer() {
        manager.initSoundEngine(owner, [this](bool) { manager.loadSound(owner, {}); });
        runFrames(200ms);
        events.clear();
        times.clear();
    }

    /// The keys or programs of the events of one type.
    std::vector<int> numbersOf(Type type) const {
        std::vector<int> numbers;
        for (const SynthesizerEvent& event : events) {
            if (event.type == type)
                numbers.push_back(event.number);
        }
        return numbers;
    }

    Runtime engine{{}};
    TestCore world;
    Sound sound{world.core};
    SoundManager& manager = sound.soundManager;
    Scope owner;
    std::vector<SynthesizerEvent> events;
    std::vector<double> times;
};

} // namespace virelle::test
