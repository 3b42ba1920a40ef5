#pragma once

#include "engine/graphics/Geometry.h"
#include "engine/io/Files.h"

#include <functional>
#include <string>

namespace virelle {

class Group;
class Synthesizer;

/// A developer's check of the synthesizer by itself: it loads a SoundFont from external storage,
/// sets up one channel and draws five pads along the bottom of the screen, each of which sounds
/// one note for as long as a finger holds it.
class SynthTestPads {
public:
    static constexpr int keys[] = {70, 80, 90, 100, 110};
    static constexpr int velocity = 127;
    static constexpr char soundFont[] = "Download/GeneralUser GS FluidSynth v1.44.sf2";
    /// Wide enough for the five pads with the first one's margin on either side; the pads keep
    /// their sizes whatever the screen.
    static constexpr Size contentSize{1400, 720};

    using Print = std::function<void(const std::string&)>;

    /// Starts the synthesizer and prints how that went; the pads are drawn whatever it said.
    SynthTestPads(Synthesizer& synth, Group& stage, const Path& storage, Print print);

private:
    void setUpChannel();
    void addPad(Group& stage, int key, double left, double bottom);

    Synthesizer& m_synth;
};

} // namespace virelle
