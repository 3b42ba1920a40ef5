/*
 * Times how soon a press on a lit note brings its note-on, and how the notes mode paints with a
 * guided song. For the first, the time is stamped before each touch, and a listener on the
 * synthesizer uses up the stamp at the first note-on. For the second, a windowed app selects the
 * same song again every 600 ms for ten seconds.
 */
#include "bench/frame/WindowedApp.h"
#include "core/SceneNames.h"
#include "engine/Runtime.h"
#include "engine/scene/SceneAdapter.h"
#include "engine/time/Timers.h"
#include "music/SongData.h"
#include "plugins/Plugins.h"
#include "plugins/synth/FluidSynthesizer.h"
#include "screens/play/PlayProtocol.h"
#include "support/NotesPlayer.h"

namespace virelle::bench {

namespace {

using Clock = std::chrono::steady_clock;

SongRecord benchSong() {
    return *SongData().getSongById("jingle_bells.rmid");
}

/// Times the presses of a learner who plays the first part of a song over and over.
void measurePresses() {
    // 25 rounds of 20 make 500 presses. If all of them sound, the 99th percentile leaves out the
    // five slowest.
    constexpr int rounds = 25;
    constexpr int pressesPerRound = 20;
    test::Player player;
    player.start(test::notesMode());
    const Owner listener;
    std::optional<Clock::time_point> touchedAt;
    Samples delays;
    Samples touches;
    player.services().plugins.synthesizer.performed.connect(listener, [&](const auto& event) {
        // Taking the stamp away lets one touch add one delay at most, even if more note-ons follow
        // within it.
        if (touchedAt && event.type == SynthesizerEvent::Type::NoteOn)
            delays.add(Clock::now() - *std::exchange(touchedAt, std::nullopt));
    });

    for (int round = 0; round < rounds; ++round) {
        scenes().currentAs<PlayProtocol>()->selectSong({.song = benchSong()});
        for (int press = 0; press < pressesPerRound; ++press) {
            // The lit note is looked up anew for each press, as the last press may have moved the
            // guide on.
            const Point lit = test::litNotes(player).at(0);
            touchedAt = Clock::now();
            touches.add(timeOf([&] { player.press(lit); }));
            // A note-on that comes after the touch, during the release or the wait, must not count
            // as its sound.
            touchedAt.reset();
            player.release();
            player.wait(150ms);
        }
    }
    // Each press adds a touch, but only one that sounded in time adds a delay: 500 touches and 498
    // delays make 2 late notes.
    const auto lateNotes = static_cast<double>(touches.count() - delays.count());
    report({"fingerboard presses that did not sound within their touch", lateNotes, "", 0});
    report({"from a press to its note-on, 99th percentile", delays.percentile(99), "ms", 1});
    report(
        {"the whole touch event, guide included, 99th percentile", touches.percentile(99), "ms"});
}

/// The board at its fullest, with a guided song.
void measureWindow() {
    WindowedApp app({.scene = sceneNames::playWithNotes, .settings = [](SettingValues& values) {
                         values.showTutorialPlayNote = true;
                         values.zoomPlayNote = -1;
                     }});
    const auto run = app.play(10s, [&] {
        const SongRecord song = benchSong();
        // The song is captured by value, because the timer goes on calling this after the
        // enclosing function has returned.
        const auto select = [song] {
            scenes().currentAs<PlayProtocol>()->selectSong({.song = song});
        };
        select();
        // Each new start slides the info panel, so that there is always something to draw.
        timers().every(600ms, app, select);
    });
    reportFrames("the notes mode", run);
}

const Benchmark presses("presses", measurePresses);
const Benchmark window("notes-window", measureWindow);

} // namespace

} // namespace virelle::bench
