/*
 * Measures the fun mode with generated two-track songs: how soon a bow stroke sounds its note,
 * whether a frame's logic grows with the length of the song, and how evenly a real window plays.
 * The songs are written as MIDI files into a temporary folder and then started like any other. The
 * first two measurements drive a test player, the last a windowed app whose bow is moved by a
 * timer. Note events are told apart by channel, so the melody's channel must stay its own.
 */
#include "bench/frame/FindIn.h"
#include "bench/frame/WindowedApp.h"
#include "core/SceneNames.h"
#include "core/settings/SettingValues.h"
#include "engine/Runtime.h"
#include "engine/io/Files.h"
#include "engine/scene/SceneAdapter.h"
#include "engine/time/Timers.h"
#include "plugins/Plugins.h"
#include "plugins/synth/FluidSynthesizer.h"
#include "screens/fun/stream/NotesRhythm.h"
#include "screens/instrument/ViolinArcher.h"
#include "screens/play/PlayProtocol.h"
#include "support/BowPlayer.h"
#include "support/MidiSketch.h"
#include "ui/Ui.h"

#include <cmath>

namespace virelle::bench {

namespace {

using Clock = std::chrono::steady_clock;

// A beat in ticks. At 120 beats a minute it lasts 500 ms, so the bass's lag of beat / 4, 120
// ticks, is the 125 ms of bassDelay; the two must change together.
constexpr double beat = 480;
constexpr int melodyChannel = 0;
/// Each melody note is answered by the bass a quarter of a beat later.
constexpr Milliseconds bassDelay = 125ms;

/// Long and short notes across all the strings, at 120 beats a minute.
SongRecord writeStudy(const Path& folder, int noteCount) {
    test::TrackSketch melody{.name = "melody", .program = 40, .channel = melodyChannel};
    test::TrackSketch bass{.name = "bass", .program = 32, .channel = 1};
    double tick = 0;
    for (int note = 0; note < noteCount; ++note) {
        // Every fourth note is long: 240, 240, 240 and 720 ticks make 1440, which is three beats
        // or 1.5 s. A song of 100 notes thus lasts 37.5 s.
        const double length = note % 4 == 3 ? 1.5 * beat : 0.5 * beat;
        // Multiplication and remainder go from left to right, so note 7 gives 55 + 35 % 28 = 62.
        // As 5 and 28 share no factor, all 28 pitches from 55 to 82 come up before one repeats.
        melody.notes.push_back({tick, 55 + note * 5 % 28, length});
        // Starts 120 ticks in and lasts 120, so it ends by the time the next melody note can
        // begin.
        bass.notes.push_back({tick + beat / 4, 36 + note % 12, beat / 4});
        tick += length;
    }
    const Path file = folder / "study.mid";
    // A true result means failure here.
    if (writeFileAtomically(file, test::midiOf({melody, bass})))
        throw std::runtime_error("the song cannot be written");
    return {.file = "study.mid", .title = "Study", .localPath = file, .isRecord = true};
}

bool isMelodyNoteOn(const SynthesizerEvent& event) {
    return event.type == SynthesizerEvent::Type::NoteOn && event.channel == melodyChannel;
}

void measureStrokes() {
    // Declared before the player, so the folder with the song is removed only after the player is
    // gone.
    const test::TemporaryFolder folder;
    test::Player player;
    player.start(test::BowPlayer::funMode(writeStudy(folder.path(), 400)));
    const Owner listener;
    Clock::time_point touchedAt;
    // Set only while bow.stroke() runs, so a note that sounds later adds no sample and shows up in
    // the count of late notes.
    bool isInTouch = false;
    Samples delays;
    player.services().plugins.synthesizer.performed.connect(listener, [&](const auto& event) {
        if (isInTouch && isMelodyNoteOn(event))
            delays.add(Clock::now() - touchedAt);
    });

    test::BowPlayer bow(player);
    const NoteStream& stream = *findIn<NotesRhythm>(stage())->stream();
    while (!stream.isAllTaken()) {
        // The stroke must wait until the stream is held at its step, and the bow is tilted before
        // the clock is read so that tilting is not timed.
        player.waitUntil([&] { return stream.isHeld(); });
        bow.tiltTo(stream.step(stream.currentStepIndex()).string);
        isInTouch = true;
        touchedAt = Clock::now();
        bow.stroke();
        isInTouch = false;
    }
    // With 400 steps and 398 samples, 2 notes came late or not at all.
    const auto lateNotes = static_cast<double>(stream.stepCount() - delays.count());
    report({"notes that did not sound within their touch event", lateNotes, "", 0});
    report({"from a touch to its note-on, 99th percentile", delays.percentile(99), "ms", 1});
}

/// The median over the first half minute of a song that plays itself.
double frameLogicOf(int noteCount) {
    const test::TemporaryFolder folder;
    test::Player player;
    player.start(test::BowPlayer::funMode(writeStudy(folder.path(), noteCount)));
    player.tap("magic_angle_off.png");
    player.tap("virelle_off.png");
    Samples frames;
    // 1800 frames of 16.7 ms make 30 s of song, which even the shortest, of 37.5 s, does not run
    // out of. Time is advanced by hand, so no frame waits for the real clock.
    for (int frame = 0; frame < 30 * 60; ++frame) {
        frames.add(timeOf([] {
            runtime().advance(Milliseconds(1000.0 / 60));
            runtime().frame();
        }));
    }
    return frames.median();
}

void measureFrameLogic() {
    const auto [shortSong, longSong] = mediansInTurns(frameLogicOf, 100, 20'000);
    report({"a frame's logic in a song of 100 notes", shortSong, "ms", 0.5});
    report({"the same with 20,000 notes", longSong, "ms", 0.5});
    // The long song has 200 times the notes, so a ratio near 1 shows that a frame's cost does not
    // follow the song's length.
    report({"the long song against the short", longSong / shortSong, "times", 1.2});
}

/// Draws the bow to and fro on the string of whichever note comes next.
void keepBowing(const Owner& owner) {
    ViolinArcher& bow = *findIn<ViolinArcher>(stage());
    const NoteStream& stream = *findIn<NotesRhythm>(stage())->stream();
    // The captures refer to objects on the stage, not to locals, so the timer's copy may outlive
    // this function but not those objects. The current step is looked up at each touch, which
    // moves the bow to another string as the song goes on.
    const auto touch = [&bow, &stream](TouchPhase phase) {
        const std::size_t sector = sectorOfString(stream.step(stream.currentStepIndex()).string);
        // Swings between 700 and 1300, once there and back in 2π * 300 ms, about 1.9 s.
        const double radius = 1000 + 300 * std::sin(now() / 300ms);
        const Point finger =
            bow.localToContent(ViolinArcher::pointAt(radius, bow.sectorMiddle(sector)));
        bow.onTouch({.phase = phase, .x = finger.x, .y = finger.y, .skipFocus = true});
    };
    // The touch has to begin before it can move; after that the timer sends a move every 8 ms
    // until the owner ends it.
    touch(TouchPhase::Began);
    timers().every(8ms, owner, [touch] { touch(TouchPhase::Moved); });
}

void measureWindow() {
    const test::TemporaryFolder folder;
    WindowedApp app({.scene = sceneNames::playFun,
                     .settings = [](SettingValues& values) { values.showTutorialPlayFun = true; }});
    Clock::time_point stepTakenAt;
    Samples errors;
    const auto run = app.play(20s, [&] {
        scenes().currentAs<PlayProtocol>()->selectSong({.song = writeStudy(folder.path(), 1000)});
        app.services().ui.showPopup.handleBackKey();
        // The song must be selected first, as that brings the NotesRhythm looked up here.
        findIn<NotesRhythm>(stage())->noteStarted.connect(
            app, [&](std::size_t) { stepTakenAt = Clock::now(); });
        app.services().plugins.synthesizer.performed.connect(app, [&](const auto& event) {
            // A bass note 131 ms after its step is 6 ms off; one at 119 ms counts the same, as the
            // sign is dropped.
            if (event.type == SynthesizerEvent::Type::NoteOn && !isMelodyNoteOn(event))
                errors.add(std::chrono::abs(Clock::now() - stepTakenAt - bassDelay));
        });
        // Comes last, so that both listeners are in place before the first stroke takes a step.
        keepBowing(app);
    });
    reportFrames("the fun mode", run);
    report({"an accompaniment note off its time, median", errors.median(), "ms", 2});
}

const Benchmark strokes("strokes", measureStrokes);
const Benchmark frameLogic("fun-logic", measureFrameLogic);
const Benchmark window("fun-window", measureWindow);

} // namespace

} // namespace virelle::bench
