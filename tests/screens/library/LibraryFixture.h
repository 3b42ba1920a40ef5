#pragma once

#include "core/SceneNames.h"
#include "engine/io/Files.h"
#include "screens/SceneParams.h"
#include "support/MidiSketch.h"
#include "support/ScreenTest.h"
#include "support/Sounds.h"

namespace virelle::test {

using testing::ElementsAre;
using testing::IsEmpty;

/// Steps that the tests of the player's own songs and of the portal share.
class LibraryFixture : public ScreenTest {
protected:
    using Names = std::vector<std::string>;

    static void writeMidi(const Path& file,
                          const std::vector<TrackSketch>& tracks = {
                              {.name = "melody", .program = 40, .notes = {{.duration = 48'000}}},
                              {}}) {
        createFolder(file.parent_path());
        ASSERT_FALSE(writeFileAtomically(file, midiOf(tracks)));
    }

    /// Taps what has that label on the card with that title.
    void tapInRow(const std::string& title, const std::string& label, Milliseconds settle = 1s) {
        const Bounds line = boxOf(title);
        for (const SeenObject& object : look().all(label)) {
            if (std::abs(object.box.center().y - line.bottom) < line.height())
                return tap(object.box.center(), settle);
        }
        FAIL() << "no " << label << " beside " << title;
    }

    /// Since the log was last read.
    Names heard() { return soundsIn(log()); }

    /// From a play scene with nothing over it.
    static void openPortal(Player& player) {
        player.tap("ic_setting.png");
        player.tap("ic_community.png", 1500ms);
    }
};

} // namespace virelle::test
