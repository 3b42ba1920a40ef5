#pragma once

#include "core/settings/SettingValues.h"
#include "engine/io/Files.h"
#include "screens/SceneParams.h"
#include "support/BowPlayer.h"
#include "support/MidiSketch.h"
#include "support/ScreenTest.h"

namespace virelle::test {

/// The fun mode with a song of four known notes, at 120 beats a minute: D4 for a beat, A4 for four,
/// E5 and G3 for one each. A bass note lies under every one.
class FunModeFixture : public ScreenTest {
protected:
    const SongRecord etude{.file = "etude.mid", .title = "Etude", .author = "Anonymous"};
    BowPlayer bow{*this};

    FunModeFixture() {
        store(etude.file,
              {{.name = "melody",
                .program = 40,
                .notes = {{0, 62, 480}, {480, 69, 1920}, {2400, 76, 480}, {2880, 55, 480}}},
               {.name = "bass",
                .program = 32,
                .channel = 1,
                .notes = {{0, 38, 480}, {480, 45, 1920}, {2400, 40, 480}, {2880, 43, 480}}}});
    }

    void store(const std::string& file, const std::vector<TrackSketch>& tracks) const {
        createFolder(documents() / "songs");
        ASSERT_FALSE(writeFileAtomically(documents() / "songs" / file, midiOf(tracks)));
    }

    void startEtude(Hand hand = Hand::Right, ScreenInfo screen = ScreenInfo::phone()) {
        Launch launch = BowPlayer::funMode(etude);
        launch.screen = screen;
        launch.settings = [hand](SettingValues& settings) {
            settings.showTutorialPlayFun = true;
            settings.handOption = hand;
        };
        start(launch);
    }

    /// The keys struck on the melody's channel since the last look at the log.
    std::vector<int> melodyHeard() {
        std::vector<int> keys;
        for (const LogEvent& note : log("noteOn")) {
            if (note.channel == 0)
                keys.push_back(*note.key);
        }
        return keys;
    }
};

} // namespace virelle::test
