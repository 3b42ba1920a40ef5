/*
 * Puts fingers on the free fingerboard and checks the notes, channels and programs that come out,
 * and what the board shows. The fixture starts the scene and finds a note's place by its name on
 * the screen, and the tests read the result from the event log. Reading the log empties it, so a
 * check sees what came since the last reading. The last test leaves the board aside and watches a
 * touch receiver by itself.
 */
#include "core/Core.h"
#include "core/settings/ApplicationSettings.h"
#include "engine/Runtime.h"
#include "engine/scene/SceneAdapter.h"
#include "screens/Services.h"
#include "screens/instrument/TouchReceiver.h"
#include "screens/notes/NotesFixture.h"
#include "screens/play/PlayProtocol.h"

#include <random>

namespace virelle::test {

namespace {

using testing::ElementsAre;

using FingerboardTest = NotesFixture;

TEST_F(FingerboardTest, ANoteSoundsWithinItsTouchAsAViolin) {
    start(notesMode());
    const auto programs = log("program");
    ASSERT_FALSE(programs.empty());
    EXPECT_EQ(programs.back().channel, 15);
    // General MIDI programs counted from zero: 40 is the violin, 41 the viola and 42 the cello.
    EXPECT_EQ(programs.back().program, 40);

    press(note("A4"));
    const auto struck = log("noteOn");
    ASSERT_EQ(struck.size(), 1U);
    EXPECT_EQ(struck[0].key, 69);
    EXPECT_EQ(struck[0].channel, 15);
    EXPECT_EQ(struck[0].velocity, 80);
    EXPECT_EQ(litNotes(*this).size(), 1U);

    release();
    EXPECT_EQ(heard(), Strings{"-69"});
    EXPECT_TRUE(litNotes(*this).empty());
}

TEST_F(FingerboardTest, FreePlaySoundsAsTheChosenInstrumentAndChangesWithIt) {
    start(notesMode());
    const auto programs = [this] {
        std::vector<std::pair<int, int>> sent;
        for (const LogEvent& event : log("program"))
            sent.emplace_back(event.channel.value(), event.program.value());
        return sent;
    };
    // As the scene is made, and as it is entered.
    EXPECT_THAT(programs(), ElementsAre(std::pair{15, 40}, std::pair{15, 40}));
    const char* icon = "sound_icon_violin.png";
    for (const auto& [choice, program] :
         {std::pair{"sound_icon_viola.png", 41}, std::pair{"sound_icon_cello.png", 42},
          std::pair{"sound_icon_violin.png", 40}}) {
        SCOPED_TRACE(choice);
        // Taps the icon of the instrument in use and keeps the choice as the icon for the next
        // round: violin first, then viola, then cello.
        tap(std::exchange(icon, choice));
        tap(choice, 2s);
        EXPECT_THAT(programs(), ElementsAre(std::pair{15, program}));
        press(note("D4"));
        EXPECT_EQ(log("noteOn").at(0).channel, 15);
        release();
    }
}

TEST_F(FingerboardTest, EachStringSoundsOnlyItsHighestHeldNote) {
    startWithAllNotes();
    // On a violin 55 and 57 share the lowest string while 76 has its own, so the third finger ends
    // 55, just after 57 has begun, and leaves 76 alone.
    press(note("G3"), 1);
    press(note("E5"), 2);
    press(note("A3"), 3);
    EXPECT_EQ(heard(), (Strings{"+55", "+76", "+57", "-55"}));

    // 56 lies behind the held 57, so it is struck and ended at once. When 57 lifts, neither 55 nor
    // 56 sounds again, though both fingers are still down.
    press(note("G3#"), 4);
    EXPECT_EQ(heard(), (Strings{"+56", "-56"}));

    release(3);
    EXPECT_EQ(heard(), Strings{"-57"});
}

TEST_F(FingerboardTest, AFingerSlidesFromNoteToNote) {
    startWithAllNotes();
    press(note("D4"));
    moveTo(note("E4"), 500ms);
    EXPECT_EQ(heard(), (Strings{"+62", "-62", "+63", "-63", "+64"}));

    driver().touch(TouchPhase::Moved, 1, note("B4"));
    EXPECT_EQ(heard(), (Strings{"-64", "+71"})) << "one move both leaves and presses";
}

TEST_F(FingerboardTest, NotesOutsideTheKeyAreHiddenButSound) {
    start(notesMode());
    EXPECT_TRUE(sees("A Major"));
    for (const char* name : {"G3", "A3#", "C4", "D4#", "F4"})
        EXPECT_FALSE(sees(name)) << name;

    log();
    // G3 has no label to look up in A major, so its place is put together from the column of the
    // open D4 and the row of A3, which are both shown.
    press({note("D4").x, note("A3").y});
    EXPECT_EQ(heard(), Strings{"+55"});
}

TEST_F(FingerboardTest, TheZoomSetsTheNumberOfColumns) {
    struct Case {
        ScreenInfo screen;
        // Without a value the phone shows 7 columns. That is not the same as a zoom of 0, which
        // gives it 9.
        std::optional<double> zoom;
        std::size_t columns;
    };
    const auto phone = ScreenInfo::phone();
    const auto tablet = ScreenInfo::tablet();
    for (const Case& each : std::vector<Case>{{phone, {}, 7},
                                              {phone, -1, 11},
                                              {phone, -0.5, 10},
                                              {phone, 0, 9},
                                              {phone, 0.5, 8},
                                              {tablet, {}, 9},
                                              {tablet, -1, 10},
                                              {tablet, 0.5, 8},
                                              {tablet, 1, 7}}) {
        Player player;
        player.start(notesMode(each.screen, {}, [&](SettingValues& values) {
            values.noteScales = {"All", "Scales"};
            values.zoomPlayNote = each.zoom;
        }));
        // Each column has a picture on each of the four strings, so 11 columns make 44. The 9 in
        // the message marks a case without a zoom.
        EXPECT_EQ(player.look().all("note_unactiver_mobile.png").size(), 4 * each.columns)
            << each.screen.height << " high, zoom " << each.zoom.value_or(9);
    }
}

TEST_F(FingerboardTest, FollowsTheSettingsForHandStringsAndNames) {
    startWithAllNotes();
    const Point openG = note("G3");
    EXPECT_GT(boxOf("Choose a song").top, 600);

    ApplicationSettings& settings = services().core.settings;
    auto& scene = *scenes().currentAs<PlayProtocol>();
    // The change calls take no value, so a setting has to be written before the call that makes
    // the scene follow it.
    settings.handOption = Hand::Left;
    scene.changeHandOption();
    EXPECT_NEAR(note("G3").x, 1280 - openG.x, 0.01);
    EXPECT_LT(boxOf("btn_songbook.png").right, 200);

    settings.stringOptIndex = StringsPosition::Bottom;
    scene.changeStringOption();
    EXPECT_GT(note("G3").y, openG.y + 40);
    EXPECT_LT(boxOf("Choose a song").bottom, 120);

    settings.noteNamingIndex = 3;
    scene.onSelectNotenameType();
    press(note("Sol"));
    EXPECT_EQ(heard(), Strings{"+55"});
}

TEST_F(FingerboardTest, AnotherInstrumentRetunesTheBoardForSeveralFingers) {
    startWithAllNotes();
    const Point lowest = note("G3");
    tap("sound_icon_violin.png");
    tap("sound_icon_cello.png", 2s);
    EXPECT_EQ(note("C2"), lowest);
    press(lowest, 1);
    press(note("A3"), 2);
    EXPECT_EQ(heard(), (Strings{"+36", "+57"}));
}

TEST_F(FingerboardTest, ANoteHeldWhileTheBoardIsRetunedEndsAsItBegan) {
    startWithAllNotes();
    press(note("G3"));
    scenes().currentAs<PlayProtocol>()->selectSong(
        {.song = catalogueSong("ode_to_joy.rmid"), .forcedInstrument = Instrument::Cello});
    // With the log emptied here, the noteOff below has to come from the release. It must name the
    // key that was struck, 55, though the same place now belongs to a cello note.
    log();
    release();
    const auto ended = log("noteOff");
    ASSERT_EQ(ended.size(), 1U);
    EXPECT_EQ(ended[0].key, 55);
    EXPECT_EQ(ended[0].channel, 15);
}

TEST_F(FingerboardTest, LeavingTheModeEndsAHeldNote) {
    startWithAllNotes();
    press(note("A4"));
    scenes().openScene(blankScene, {});
    wait(1s);
    EXPECT_EQ(heard(), (Strings{"+69", "-69"}));
}

/// Five fingers press, slide and lift at random over the strings, in free play and in songs, while
/// the quit dialog and the key chooser come and go.
TEST_F(FingerboardTest, EveryNoteOnGetsItsNoteOffUnderRandomFingers) {
    start(notesMode(ScreenInfo::phone(), {},
                    [](SettingValues& values) { values.zoomPlayNote = -1; }));
    const Point keyButton = boxOf("key_signature_btn.png").center();
    std::mt19937 random(7);
    const auto below = [&](int limit) { return static_cast<int>(random() % limit); };
    // The fingers that are down and their last places, so that a finger begins once, and moves or
    // ends only while it is down.
    std::map<TouchId, Point> fingers;

    for (int move = 1; move <= 6000; ++move) {
        const TouchId finger = below(5);
        // Under a popup the fingers keep clear of its buttons.
        const Point place{1.0 * below(topPopup().empty() ? 980 : 100), 110.0 + below(500)};
        if (!fingers.contains(finger)) {
            driver().touch(TouchPhase::Began, finger, fingers[finger] = place);
        } else if (below(3) > 0) {
            driver().touch(TouchPhase::Moved, finger, fingers[finger] = place);
        } else {
            driver().touch(below(8) > 0 ? TouchPhase::Ended : TouchPhase::Cancelled, finger,
                           fingers[finger]);
            fingers.erase(finger);
        }
        wait(Milliseconds(below(8)));
        if (move % 150 == 0)
            back(0ms);
        if (move % 430 == 0 && topPopup().empty()) {
            // Finger 9 is outside the random fingers' 0 to 4, so it never takes over a touch of
            // theirs.
            press(keyButton, 9);
            release(9);
        }
        if (move % 1300 == 0)
            selectSong(catalogueSong(move % 2600 == 0 ? "ode_to_joy.rmid" : "jingle_bells.rmid"));
    }
    for (const auto& [finger, place] : fingers)
        driver().touch(TouchPhase::Ended, finger, place);
    wait(8s);

    // Strikes minus ends for each channel and key: a note left sounding stays at 1, an end without
    // a strike gives -1.
    std::map<std::pair<int, int>, int> unended;
    int noteOns = 0;
    for (const LogEvent& event : log()) {
        if (event.key)
            unended[{*event.channel, *event.key}] += event.type == "noteOn" ? 1 : -1;
        noteOns += event.type == "noteOn";
    }
    // An empty log would pass the balance below as well, so the run must have struck plenty of
    // notes.
    EXPECT_GT(noteOns, 500);
    EXPECT_THAT(unended, testing::Each(testing::Pair(testing::_, 0)));
}

TEST_F(FingerboardTest, TouchReceiverFollowsOnlyTheFingersThatBeganOnIt) {
    start();
    auto& receiver = view().add<TouchReceiver>({.area = Bounds{0, 0, 400, 400}});
    receiver.initTouch();
    std::vector<std::pair<TouchId, int>> reports;
    receiver.fingerPress.connect(receiver, [&](const TouchEvent& event, int count) {
        reports.emplace_back(event.id, count);
    });

    // Finger 3 begins off the area, at 500, so coming onto it later does not make it count.
    // Fingers 4 and 5 end without having begun.
    press({500, 100}, 3);
    driver().touch(TouchPhase::Moved, 3, {300, 100});
    driver().touch(TouchPhase::Ended, 3, {300, 100});
    driver().touch(TouchPhase::Ended, 4, {300, 100});
    press({100, 100}, 1);
    press({200, 200}, 2);
    driver().touch(TouchPhase::Ended, 5, {300, 100});
    release(1);
    driver().touch(TouchPhase::Moved, 2, {500, 200});
    driver().touch(TouchPhase::Ended, 2, {500, 200});
    // Each pair is a finger and how many are down after its event. Finger 2 still counts as 1 when
    // it moves off to 500, and ends at 0.
    EXPECT_EQ(reports, (decltype(reports){{1, 1}, {2, 2}, {1, 1}, {2, 1}, {2, 0}}))
        << "only its own fingers count, and they are followed off the area";

    press({100, 100}, 1);
    // Clearing forgets the finger without a report, and its lift then gives none either: five
    // reports from before and one for the new press.
    receiver.clear();
    EXPECT_EQ(receiver.getNumberTouch(), 0);
    release(1);
    EXPECT_EQ(reports.size(), 6u);
}

} // namespace

} // namespace virelle::test
