/*
 * Checks that a frame of the rhythm prototype costs about the same however long the song is. It
 * makes up songs of 100 and 20,000 steps and plays each for twenty seconds of the app's time, with
 * a finger that strikes whenever the run halts. The two lengths are measured in turns, so that a
 * drift in the machine's speed falls on both.
 */
#include "bench/frame/Benchmark.h"
#include "bench/frame/FindIn.h"
#include "core/SceneNames.h"
#include "engine/Runtime.h"
#include "engine/display/Rectangle.h"
#include "screens/SceneParams.h"
#include "screens/prototype/NewChordsLayout.h"
#include "screens/prototype/NotesRhythm2.h"
#include "screens/prototype/rules/RhythmRun.h"
#include "support/Player.h"

namespace virelle::bench {

namespace {

/// Steps a quarter of a second apart, up and down the violin's range, each with a bass note.
PrototypeSong studyOf(int stepCount) {
    PrototypeSong song{.tracks_channel = {{"melody", 1}, {"bass", 2}}};
    for (int step = 0; step < stepCount; ++step) {
        const Milliseconds start = step * 250ms;
        // Pitches run from 55 to 82: steps 0, 1 and 2 give 55, 60 and 65, and step 6 wraps round
        // to 57. As 5 and 28 share no factor, all 28 pitches come up before one repeats.
        const int pitch = 55 + (step * 5) % 28;
        song.melody.push_back({.start = start,
                               .notes = {{.pitch = pitch,
                                          .start = start,
                                          .duration = 200ms,
                                          .channel = 1,
                                          .velocity = 90}},
                               .accompaniment = {{.pitch = 40 + step % 12,
                                                  .start = start,
                                                  .duration = 250ms,
                                                  .channel = 2,
                                                  .velocity = 70}}});
    }
    return song;
}

/// The median frame over twenty seconds of a player who strikes every note as it arrives, which
/// the shorter song also lasts.
double frameLogicOf(int stepCount) {
    test::Player player;
    player.start({.scene = sceneNames::newChords,
                  .params = PickedSongParams{.name = "ode_to_joy", .fileName = "ode_to_joy.rmid"}});
    NotesRhythm2& engine = *findIn<NotesRhythm2>(stage());
    const NewChordsLayout& layout = *findIn<NewChordsLayout>(stage());
    // This replaces the song that the scene was opened with. The run is fetched only after
    // start(), and the reference to it has to hold for the whole loop.
    engine.playSong(studyOf(stepCount));
    engine.start();
    const RhythmRun& run = *engine.run();

    std::optional<TouchId> finger;
    TouchId nextFinger = 1;
    Samples frames;
    for (int frame = 0; frame < 20 * 60; ++frame) {
        // Only the app's own frame is timed; the finger's release and press below stay out of the
        // figure.
        frames.add(timeOf([] {
            runtime().advance(Milliseconds(1000.0 / 60));
            runtime().frame();
        }));
        // The finger lifts one frame after its press, and before the next press can come.
        if (finger)
            player.release(*std::exchange(finger, std::nullopt));
        if (run.isHalted()) {
            const Rectangle& cell = layout.cell(run.step(run.currentStepIndex()).cell);
            finger = nextFinger++;
            // A cell's position is relative to its parent, so the parent has to convert it for the
            // touch.
            player.press(cell.parent()->localToContent(cell.position()), *finger);
        }
    }
    return frames.median();
}

void measureFrameLogic() {
    const auto [shortSong, longSong] = mediansInTurns(frameLogicOf, 100, 20'000);
    // The medians are in milliseconds, so 0.2 becomes 200 us, and the bound of 500 us is half a
    // millisecond.
    constexpr double perMillisecond = 1000;
    report({"a prototype frame in a song of 100 steps", perMillisecond * shortSong, "us", 500});
    report({"the same with 20,000 steps", perMillisecond * longSong, "us", 500});
    report({"the long song against the short", longSong / shortSong, "times", 1.2});
}

const Benchmark prototype("prototype", measureFrameLogic);

} // namespace

} // namespace virelle::bench
