/*
 * Plays the fingerboard prototype from start to end on a phone and a tablet, and judges it mainly
 * by the log of notes with their times. The tests cover playing songs, stopping and resuming
 * through the menu and the zoom overlay, several fingers at once, and leaving in the middle of a
 * note. Reading the log also empties it, so a bare call to log() marks the point from which a test
 * counts, and a test that looks for notes left sounding must not read it earlier. The last suite
 * checks which layout a screen diagonal selects.
 */
#include "core/Core.h"
#include "core/SceneNames.h"
#include "core/settings/SettingValues.h"
#include "engine/Runtime.h"
#include "engine/scene/SceneAdapter.h"
#include "music/SongLoader.h"
#include "screens/SceneParams.h"
#include "screens/Services.h"
#include "screens/harness/TestScene.h"
#include "screens/notes/panels/PlayNoteZoomSetting.h"
#include "screens/prototype/NewChords.h"
#include "screens/prototype/NewChordsLayout.h"
#include "screens/prototype/NotesRhythm2.h"
#include "screens/prototype/PrototypeFixture.h"
#include "screens/prototype/rules/RhythmRun.h"
#include "ui/floating/FloatButtonManagerViolin.h"
#include "ui/sprite/Sprite.h"

namespace virelle::test {

namespace {

using testing::Contains;
using testing::IsEmpty;

/// Its melody rests for two bars while the accompaniment plays.
constexpr char withIntroduction[] = "ode_to_joy.rmid";
/// A viola part: its notes under the violin's lowest string play themselves.
constexpr char withLowNotes[] = "viola_ode_to_joy.rmid";

// Pictures are found and tapped by their file name, in the same way as texts by their wording.
constexpr char menuButton[] = "float_icon_menu.png";

// Adds to the shared steps what these tests expect: the notes of a song as data, and readings of
// the log that pair note-ons with note-offs.
class PrototypeTest : public PrototypeFixture {
protected:
    // Loads the file with the application's own loader and conversion, so a test compares what was
    // played with the song as the prototype receives it.
    PrototypeSong songOf(const std::string& file) const {
        const auto loaded = services().core.songLoader.loadSongFromMIDI({.file = file});
        return toPrototypeSong(loaded.song.value()).value();
    }

    void openMenu() { tap(menuButton); }

    /// The keys of the notes that have started just after that moment.
    std::vector<int> struckAfter(Milliseconds moment) {
        std::vector<int> keys;
        // Takes the notes from the moment itself up to, but not including, 20 ms later: for a
        // moment of 1000 ms, a note at 1000 counts and one at 1020 does not.
        for (const LogEvent& event : log("noteOn")) {
            if (event.at >= moment && event.at < moment + soon)
                keys.push_back(*event.key);
        }
        return keys;
    }

    /// What the introduction strikes as it begins.
    std::vector<int> openingChord() const {
        std::vector<int> keys;
        // The song is kept in a variable because the loop refers to notes inside it, and a
        // temporary could be gone before the first pass.
        const PrototypeSong song = songOf(withIntroduction);
        for (const PrototypeNote& note : song.firtSection.value()) {
            if (note.start < soon)
                keys.push_back(note.pitch);
        }
        return keys;
    }

    // The same window serves for the song's data and for the log, so the two chords can be
    // compared.
    static constexpr Milliseconds soon = 20ms;

    /// Closes what stopped the engine, by `close`, which `closing` reports.
    void expectResumedWithoutIntroduction(Signal<>& closing, const std::function<void()>& close) {
        // Taken while the engine stands still; the last check compares it with the time after
        // resuming.
        const Milliseconds stopped = run().playTime();
        const Owner listener;
        std::optional<Milliseconds> closed;
        // The moment is taken inside the signal, since close() goes on waiting after its tap and
        // the time after it returns would be too late for the 20 ms window.
        closing.connect(listener, [&closed] { closed = now(); });
        // Drops the notes of the introduction that were played before the stop.
        log();
        close();
        ASSERT_TRUE(closed);
        // A chord of several notes is needed: with none, any log would contain it, and a single
        // note could be struck by chance as the stream goes on.
        ASSERT_THAT(openingChord(), testing::SizeIs(testing::Gt(1)));
        EXPECT_THAT(struckAfter(*closed), testing::Not(testing::IsSupersetOf(openingChord())))
            << "the introduction does not start again";
        EXPECT_TRUE(engine().isPlaying());
        EXPECT_GT(run().playTime(), stopped);
    }

    /// Every key that has been struck more often than released, since the start.
    std::map<std::pair<int, int>, int> stillSounding(const std::vector<LogEvent>& events) const {
        // Counts by channel and key, so the same pitch on two channels is kept apart. Two note-ons
        // and one note-off leave 1, and a note-off with nothing sounding is ignored so that it
        // cannot hide a later note-on.
        std::map<std::pair<int, int>, int> sounding;
        for (const LogEvent& event : events) {
            if (!event.channel || !event.key)
                continue;
            const std::pair key{*event.channel, *event.key};
            if (event.type == "noteOn")
                ++sounding[key];
            else if (event.type == "noteOff" && sounding[key] > 0)
                --sounding[key];
        }
        // Looking up a key creates its entry, so released keys remain with a count of zero until
        // they are removed here.
        std::erase_if(sounding, [](const auto& entry) { return entry.second == 0; });
        return sounding;
    }

    Point screenCentre() const {
        const Size size = look().size;
        return {size.width / 2, size.height / 2};
    }

    /// Leaves by the menu's home entry while the finger 2 may still be down, and answers the notes
    /// that are left sounding.
    std::map<std::pair<int, int>, int> soundingAfterLeaving() {
        openMenu();
        tap("menu_shape_home.png", 1s);
        EXPECT_EQ(look().scene, sceneNames::selectMode);
        // Gives note-offs that come after the change of scene time to reach the log, so that only
        // notes nobody ends are reported.
        wait(2s);
        return stillSounding(log());
    }

    /// A note that the stream is not waiting for: the top string, open.
    FretCell freeCell() const {
        const FretCell openE{3, FretCell::openColumn};
        // If the stream were waiting for this pitch, the press would be a strike and move the
        // stream on, which is not what the callers want to test.
        EXPECT_NE(run().step(run().currentStepIndex()).id, openE.pitch());
        return openE;
    }

    /// "+" at each start of the cell's note, "-" at each end, since the log was last read; and
    /// the moment of the last.
    std::pair<std::vector<std::string>, Milliseconds> noteOf(FretCell cell) {
        std::pair<std::vector<std::string>, Milliseconds> heard;
        for (const LogEvent& event : log()) {
            // The accompaniment may play the same pitch, so only the channel of the melody counts.
            if (event.channel == run().melodyChannel() && event.key == cell.pitch() &&
                (event.type == "noteOn" || event.type == "noteOff")) {
                heard.first.push_back(event.type == "noteOn" ? "+" : "-");
                heard.second = event.at;
            }
        }
        return heard;
    }

    // A tap by a chosen finger, for use while another finger holds a cell.
    void tapWith(TouchId finger, const std::string& label) {
        press(boxOf(label).center(), finger);
        wait(50ms);
        release(finger);
        wait(settleTime);
    }

    /// Once the stream runs again, a finger on the cell sounds it until it lifts.
    void expectATouchStillSoundsAndEnds(FretCell cell) {
        // The caller may just have closed a menu or overlay, so the stream is given time to start
        // again.
        waitUntil([this] { return engine().isPlaying(); });
        log();
        const Milliseconds touched = now();
        press(cellPoint(cell), 1);
        wait(300ms);
        release(1);
        const auto [heard, last] = noteOf(cell);
        EXPECT_THAT(heard, testing::ElementsAre("+", "-"));
        // The end is expected at exactly the time of the lift, not merely soon after it.
        EXPECT_EQ(last, touched + 300ms);
    }

    void dragZoomSlider(double distance) {
        // The knob is looked up just before the drag, because its place depends on the current
        // zoom.
        const Point knob = boxOf("tut_step.png").center();
        press(knob);
        moveTo({knob.x + distance, knob.y}, 300ms);
        release();
        wait(100ms);
    }
};

TEST_P(PrototypeTest, PlaysASongFromTheListToItsEndAndGoesBack) {
    startInList();
    // The cast to a reference throws if another scene is current, so a wrong start fails here and
    // not later.
    const auto songs = dynamic_cast<TestScene&>(*scenes().currentScene()).getSongList();
    chooseSong(songs[0].name);
    const PrototypeSong song = songOf(songs[0].file);
    std::vector<int> tune;
    // One strike stands for a whole chord, and its highest note names it: a step with 60, 64 and
    // 67 is expected as 67.
    for (const PrototypeStep& step : song.melody)
        tune.push_back(std::ranges::max(step.notes, {}, &PrototypeNote::pitch).pitch);

    EXPECT_EQ(playToTheEnd(), tune);
    // Time for the scene to change back after the last note.
    wait(1s);
    EXPECT_EQ(look().scene, sceneNames::testScene);
    EXPECT_TRUE(sees(songs[0].name));
}

TEST_P(PrototypeTest, ANoteSoundsAtTheTouchAndEndsAtTheLift) {
    startWith(withIntroduction);
    ASSERT_TRUE(waitForWaitingNote());
    const int channel = run().melodyChannel();
    // The accompaniment has already played up to this halt, so the log is emptied before the
    // touch.
    log();
    const Milliseconds touched = now();
    const int pitch = strikeCurrent();
    wait(300ms);
    release();
    std::vector<LogEvent> melody;
    for (const LogEvent& event : log()) {
        if (event.channel == channel && event.key == pitch)
            melody.push_back(event);
    }
    // Exactly one start and one end: a second note-on, from the stream playing the struck note
    // itself, would fail here.
    ASSERT_EQ(melody.size(), 2u);
    EXPECT_EQ(melody[0].type, "noteOn");
    EXPECT_EQ(melody[0].at, touched);
    EXPECT_EQ(melody[1].type, "noteOff");
    EXPECT_EQ(melody[1].at, touched + 300ms);
}

TEST_P(PrototypeTest, NotesBelowTheStringsPlayThemselves) {
    startWith(withLowNotes);
    waitUntil([this] { return engine().isPlaying(); });
    const PrototypeSong song = songOf(withLowNotes);
    // The highest playable pitch depends on how many frets are active, so it is asked of the
    // running engine.
    const int highest = FretCell::maxNoteFor(engine().fretActive());
    std::vector<int> selfPlayed;
    std::size_t shown = 0;
    for (const PrototypeStep& step : song.melody) {
        // One note within reach is enough for a step to be shown, even if the rest of its chord
        // lies below the strings.
        const bool isShown = std::ranges::any_of(step.notes, [&](const PrototypeNote& note) {
            return note.pitch >= FretCell::lowestPitch && note.pitch <= highest;
        });
        if (isShown)
            ++shown;
        else
            selfPlayed.push_back(step.notes.front().pitch);
    }
    // Without such notes the loop at the end would check nothing and still pass.
    ASSERT_THAT(selfPlayed, testing::Not(IsEmpty()));

    log();
    // Each shown step takes one strike, so the equal count means that the stream never halted at a
    // step that plays itself.
    EXPECT_EQ(playToTheEnd().size(), shown);
    std::vector<int> heard;
    for (const LogEvent& event : log("noteOn"))
        heard.push_back(*event.key);
    for (const int pitch : selfPlayed)
        EXPECT_THAT(heard, Contains(pitch));
}

TEST_P(PrototypeTest, ZoomingInOnATabletHidesTheColumnsOffTheNeck) {
    startWith(withIntroduction);
    openMenu();
    tap("menu_shape_zoom.png");
    dragZoomSlider(600);
    const NewChordsLayout& board = layout();
    // The limit lies a tenth of the neck's width to the right of the neck's x.
    const double edge = board.neck().x + 0.1 * board.neck().boundsInParent().width();
    int shown = 0;
    for (int column = 0; column < FretCell::columnCount; ++column) {
        const bool isShown = board.guideLine(column).isVisible;
        shown += isShown ? 1 : 0;
        // The two screens are told apart by their height.
        if (GetParam().height == ScreenInfo::tablet().height && column < 4) {
            EXPECT_EQ(isShown, board.guideLine(column).x >= edge) << "column " << column;
        }
    }
    if (GetParam().height == ScreenInfo::tablet().height) {
        EXPECT_LT(shown, FretCell::columnCount);
    } else {
        EXPECT_EQ(shown, 7);
    }
    // The engine has to follow the zoom, since the number of active frets decides which notes the
    // player is asked for.
    EXPECT_EQ(engine().fretActive(), shown);
    tap("OK");
    EXPECT_TRUE(engine().isPlaying());
}

TEST_P(PrototypeTest, ClosingTheMenuByItsDimMovesTheStreamOn) {
    startWith(withIntroduction);
    // Stops inside the introduction, where starting over would be heard as the opening chord.
    wait(500ms);
    openMenu();
    EXPECT_FALSE(engine().isPlaying());
    // The middle of the screen is dimmed, and holds no button.
    expectResumedWithoutIntroduction(findIn<FloatButtonManagerViolin>(view())->closedWithoutChoice,
                                     [this] { tap(screenCentre(), 500ms); });
}

TEST_P(PrototypeTest, TheZoomOverlaysOkMovesTheStreamOn) {
    startWith(withIntroduction);
    wait(500ms);
    openMenu();
    tap("menu_shape_zoom.png");
    // Choosing the zoom entry closes the menu but must keep the engine stopped, because the
    // overlay now covers the board. It is the overlay's closing that resumes the stream.
    EXPECT_FALSE(findIn<FloatButtonManagerViolin>(view())->isOpened());
    EXPECT_FALSE(engine().isPlaying()) << "the menu closed without starting the engine";
    expectResumedWithoutIntroduction(findIn<PlayNoteZoomSetting>(view())->closeMenu,
                                     [this] { tap("OK", 500ms); });
}

TEST_P(PrototypeTest, HomeLeavesForTheModes) {
    startWith(withIntroduction);
    openMenu();
    tap("menu_shape_home.png", 1s);
    EXPECT_EQ(look().scene, sceneNames::selectMode);
    // The scene is removed altogether, not just covered by the next one.
    EXPECT_EQ(scenes().findScene(sceneNames::newChords), nullptr);
}

TEST_P(PrototypeTest, LeavingDuringTheIntroductionLeavesNoNoteOn) {
    startWith(withIntroduction);
    // Still within the introduction, so the accompaniment may have notes sounding when the scene
    // is left.
    wait(700ms);
    EXPECT_THAT(soundingAfterLeaving(), IsEmpty());
}

TEST_P(PrototypeTest, LeavingWhileAStruckNoteIsHeldLeavesNoNoteOn) {
    startWith(withIntroduction);
    ASSERT_TRUE(waitForWaitingNote());
    // Finger 2 is never lifted, so the note has to be ended by leaving and not by a release.
    strikeCurrent(2);
    wait(100ms);
    EXPECT_THAT(soundingAfterLeaving(), IsEmpty());
}

TEST_P(PrototypeTest, LeavingWhileAFreeNoteIsHeldLeavesNoNoteOn) {
    startWith(withIntroduction);
    ASSERT_TRUE(waitForWaitingNote());
    const FretCell openG{3, FretCell::openColumn};
    // The pitch differs from the awaited one, so the press sounds a note without being a strike.
    ASSERT_NE(run().step(run().currentStepIndex()).id, openG.pitch());
    press(cellPoint(openG), 2);
    wait(100ms);
    EXPECT_THAT(soundingAfterLeaving(), IsEmpty());
}

TEST_P(PrototypeTest, AFingersNoteHasEndedWhenItLiftsWhateverHappenedMeanwhile) {
    struct Case {
        const char* what;
        std::function<void()> whileHeld;
        /// After the lift.
        std::function<void()> close;
    };
    // Each case gets a fresh start, an interruption while finger 1 holds a cell, and the step that
    // lets the stream run again. The bare end belongs to a finger that was never put down; it and
    // the slide off the button open nothing, so their closing step is empty.
    const Case cases[] = {
        {"the menu opened", [this] { tapWith(2, menuButton); }, [this] { tap(screenCentre()); }},
        {"the zoom overlay opened",
         [this] {
             tapWith(2, menuButton);
             tapWith(2, "menu_shape_zoom.png");
         },
         [this] { tap("OK"); }},
        {"a bare end came", [this] { driver().touch(TouchPhase::Ended, 7, screenCentre()); },
         [] {}},
        {"a finger slid off the menu button",
         [this] {
             press(boxOf(menuButton).center(), 2);
             moveTo(screenCentre(), 200ms, 2);
             release(2);
         },
         [] {}},
    };
    for (const Case& step : cases) {
        SCOPED_TRACE(step.what);
        startWith(withIntroduction);
        ASSERT_TRUE(waitForWaitingNote());
        const FretCell cell = freeCell();
        log();
        press(cellPoint(cell), 1);
        wait(100ms);
        step.whileHeld();
        // An interruption may end the note before the finger lifts, so the lift is only the latest
        // time allowed. The exact pair of one start and one end also rules out a second note-off
        // at the lift.
        const Milliseconds lifted = now();
        release(1);
        wait(100ms);
        const auto [heard, last] = noteOf(cell);
        EXPECT_THAT(heard, testing::ElementsAre("+", "-"));
        EXPECT_LE(last, lifted);
        step.close();
        expectATouchStillSoundsAndEnds(cell);
    }
}

TEST_P(PrototypeTest, AFingerPutDownDuringTheFadeIsNoneOfTheBoardsBusiness) {
    startInList();
    const auto songs = dynamic_cast<TestScene&>(*scenes().currentScene()).getSongList();
    // Short enough that the fade to the prototype is still running, which the next line makes sure
    // of.
    tap(songs[0].name, 100ms);
    ASSERT_TRUE(scenes().isChanging());
    // This finger goes down before the board takes part, so the board never sees its touch begin.
    press(screenCentre(), 2);
    waitUntil([this] { return inPrototype() && engine().isPlaying(); });
    ASSERT_TRUE(waitForWaitingNote());
    const FretCell cell = freeCell();
    log();
    press(cellPoint(cell), 1);
    wait(100ms);
    // The finger moves onto a real cell and lifts there, where a board that took it for its own
    // could end the note of finger 1.
    moveTo(cellPoint(FretCell{2, FretCell::openColumn}), 100ms, 2);
    release(2);
    wait(100ms);
    EXPECT_THAT(noteOf(cell).first, testing::ElementsAre("+")) << "the other finger ended nothing";
    log();
    release(1);
    EXPECT_THAT(noteOf(cell).first, testing::ElementsAre("-"));
    expectATouchStillSoundsAndEnds(cell);
}

TEST_P(PrototypeTest, TheEndOfASongLeavesNoNoteOn) {
    startWith(withLowNotes);
    playToTheEnd();
    EXPECT_EQ(look().scene, sceneNames::testScene);
    wait(2s);
    // The log has not been read since the start, so the count covers the whole song, including the
    // notes that played themselves.
    EXPECT_THAT(stillSounding(log()), IsEmpty());
}

TEST_P(PrototypeTest, SettingsLeavesForTheSongList) {
    startWith(withIntroduction);
    openMenu();
    tap("menu_shape_setting.png", 1s);
    EXPECT_EQ(look().scene, sceneNames::testScene);
}

TEST_P(PrototypeTest, ASongThatCannotBeLoadedIsReportedOnAnEmptyBoard) {
    startWith("no_such_song.rmid");
    wait(settleTime);
    EXPECT_TRUE(sees("Can not load song from file no_such_song.rmid"));
    EXPECT_TRUE(sees("Why?"));
    // The engine is asked directly because the fixture's run() throws when there is no song.
    EXPECT_EQ(engine().run(), nullptr);
    EXPECT_TRUE(sees(menuButton));
}

// Every test of the suite runs once for each of the two screens.
INSTANTIATE_TEST_SUITE_P(PhoneAndTablet, PrototypeTest,
                         testing::Values(ScreenInfo::phone(), ScreenInfo::tablet()));

// A screen's diagonal, empty where the device does not tell it, and the layout expected for it.
struct ScreenCase {
    std::optional<double> inches;
    const char* layout;
};

class LayoutChoiceTest : public ScreenTest, public testing::WithParamInterface<ScreenCase> {};

TEST_P(LayoutChoiceTest, ScreensOfSevenInchesOrMoreGetTheTabletLayout) {
    // The pixels and the density stay the same in all cases, so only the diagonal can make the
    // difference.
    start({.scene = sceneNames::newChords,
           .params = PickedSongParams{.name = "ode_to_joy", .fileName = withIntroduction},
           .screen = {1280, 800, 213, GetParam().inches}});
    EXPECT_EQ(dynamic_cast<NewChords&>(*scenes().currentScene()).layoutName(), GetParam().layout);
}

// 6.9 and 7 lie on either side of the limit, which itself belongs to the tablet. An unknown
// diagonal gets the same layout as a small screen.
INSTANTIATE_TEST_SUITE_P(Diagonals, LayoutChoiceTest,
                         testing::Values(ScreenCase{std::nullopt, "NewChord"},
                                         ScreenCase{6.9, "NewChord"}, ScreenCase{7, "NewChordTab"},
                                         ScreenCase{10, "NewChordTab"}));

} // namespace
} // namespace virelle::test
