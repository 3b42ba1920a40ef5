/*
 * Plays the chord mode with simulated fingers and judges it by the log of MIDI events and by the
 * objects in sight. A test starts the mode, taps, drags or bows, and then reads the log. A read
 * covers what has come since the one before, so the reads split a test into phases, and moving one
 * shifts what the next sees. tapRow() works the long lists of the chord picker, and
 * tapWithOtherHand() acts while another finger bows.
 */
#include "ChordsFixture.h"
#include "engine/Runtime.h"
#include "engine/input/Touches.h"
#include "engine/scene/SceneAdapter.h"

#include <random>
#include <set>

namespace virelle::test {

namespace {

using testing::AllOf;
using testing::ElementsAre;
using testing::Field;
using testing::IsEmpty;

class PlayWithChordsTest : public ChordsFixture {
protected:
    /// Since the last call: "+64" for a note-on, "-64" for a note-off.
    Symbols notes() {
        Symbols heard;
        for (const LogEvent& event : log()) {
            if (event.type == "noteOn" || event.type == "noteOff")
                heard.push_back((event.type == "noteOn" ? "+" : "-") + std::to_string(*event.key));
        }
        return heard;
    }

    /// Taps a row of one of the picker's lists, under that title, scrolling the list a little at a
    /// time until the row shows.
    void tapRow(const std::string& title, const std::vector<std::string>& rows, std::size_t index) {
        // Several objects may bear the same label, so a row counts only if its centre lies within
        // 2 units of the title's.
        const double column = boxOf(title).center().x;
        const auto rowBox = [&](const std::string& label, bool whole) -> std::optional<Bounds> {
            for (const SeenObject& row : look().all(label)) {
                // Most of a row's text shows when it can be tapped.
                const bool isShown = row.shownBox.height() > 0.6 * row.box.height();
                if (std::abs(row.box.center().x - column) < 2 && (!whole || isShown))
                    return row.shownBox;
            }
            return std::nullopt;
        };
        for (int tries = 0; tries < 30; ++tries) {
            if (const auto box = rowBox(rows[index], true)) {
                tap(box->center(), 50ms);
                return;
            }
            // Near the row, short moves: the list bounces back from its ends.
            const bool isNear = rowBox(rows[index], false).has_value();
            // The first row that shows well serves as the handle, and the list follows the finger.
            // With row 9 as the handle and row 12 wanted, the step is -60, upwards, or -45 once
            // row 12 peeps in.
            for (std::size_t other = 0; other < rows.size(); ++other) {
                if (const auto box = rowBox(rows[other], true)) {
                    const double step = (other < index ? -1 : 1) * (isNear ? 45 : 60);
                    press(box->center());
                    moveTo(box->center() + Point{0, step}, 200ms);
                    // The finger rests before it lifts, so the release does not follow straight on
                    // a movement.
                    wait(100ms);
                    release();
                    wait(isNear ? 500ms : 200ms);
                    break;
                }
            }
        }
        // FAIL() leaves only this function: the test is marked as failed, yet the caller's next
        // lines still run.
        FAIL() << rows[index] << " does not come into view";
    }

    void tapWithOtherHand(const std::string& label) {
        press(boxOf(label).center(), 2);
        release(2);
    }
};

TEST_F(PlayWithChordsTest, EachInstrumentSoundsTheSlotsChordWithItsOwnProgram) {
    startChords();
    EXPECT_THAT(log("program"), ElementsAre(Field(&LogEvent::program, 40)));
    EXPECT_EQ(arpeggio(), eMinor);
    EXPECT_THAT(markers(), ElementsAre("G", "E", "B", "E"));

    // The cello's keys lie 12 semitones below the viola's, as 40 = 52 - 12. The violin comes last,
    // so that the way back to the first instrument is tested too.
    const struct {
        const char* choice;
        const char* iconAfter;
        int program;
        Keys eMinor;
        Symbols markers;
    } instruments[]{
        {"Viola", "sound_icon_viola.png", 41, {52, 55, 64, 71}, {"E", "G", "E", "B"}},
        {"Cello", "sound_icon_cello.png", 42, {40, 43, 52, 59}, {"E", "G", "E", "B"}},
        {"Violin", "sound_icon_violin.png", 40, eMinor, {"G", "E", "B", "E"}},
    };
    const char* icon = "sound_icon_violin.png";
    for (const auto& [choice, iconAfter, program, keys, names] : instruments) {
        SCOPED_TRACE(choice);
        // The button shows the current instrument's icon. std::exchange returns the one to tap now
        // and stores the one to look for in the next round.
        tap(std::exchange(icon, iconAfter));
        tap(choice);
        EXPECT_THAT(log("program"), ElementsAre(AllOf(Field(&LogEvent::channel, 0),
                                                      Field(&LogEvent::program, program))));
        EXPECT_EQ(arpeggio(), keys);
        EXPECT_THAT(markers(), testing::UnorderedElementsAreArray(names));
        EXPECT_THAT(litSlots(), ElementsAre("Em"));
    }
}

TEST_F(PlayWithChordsTest, EveryChordOfThePickerSoundsItsOwnTonesOnEveryInstrument) {
    // Semitones above the root, folded into one octave, so a ninth stands as 2. The rows are
    // looked up by type: they must keep the order of chordsData::type() and cover every type below
    // typeCount.
    const std::vector<std::vector<int>> intervals{
        {0, 4, 7},        {0, 3, 7},        {0, 4, 7, 11},    {0, 3, 7, 10},    {0, 4, 7, 9},
        {0, 3, 7, 9},     {0, 4, 7, 9, 2},  {0, 4, 6, 10},    {0, 4, 8, 10},    {0, 3, 6, 10},
        {0, 4, 7, 10, 1}, {0, 4, 7, 10, 2}, {0, 3, 7, 10, 2}, {0, 4, 7, 11, 2}, {0, 4, 7, 2},
        {0, 2, 7},        {0, 5, 7},        {0, 4, 6},        {0, 3, 6},        {0, 4, 8}};
    for (const Instrument instrument : allInstruments) {
        startChords([instrument](SettingValues& settings) {
            settings.instrument = instrument;
            settings.chordsTable = {chordsData::record(0, 0, 0)};
        });
        const std::string choice = std::to_string(instrumentNumber(instrument));
        for (int type = 0; type < ChordRecord::typeCount; ++type) {
            for (int root = 0; root < ChordRecord::rootCount; ++root) {
                SCOPED_TRACE(choice + " " + chordsData::root()[root] + chordsData::shortName(type));
                chooseFromMenu("Choose chords");
                tapRow("Type", chordsData::type(), type);
                tapRow("Root", chordsData::root(), root);
                tap(look().all("note_in_chord_off.png").at(0).box.center(), 50ms);
                tap("float_btn_done.png", 400ms);
                // The set folds octaves together: with root 4, keys 64 and 76 both give 0, and key
                // 71 gives 67 % 12 = 7.
                std::set<int> tones;
                for (const int key : arpeggio())
                    tones.insert((key - root) % 12);
                // The root has to sound and the other tones have to belong to the chord. A missing
                // tone is not reported, since some types have five tones for four strings.
                EXPECT_TRUE(tones.contains(0)) << "the root";
                for (const int tone : tones)
                    EXPECT_TRUE(std::ranges::count(intervals[type], tone)) << tone;
            }
        }
    }
}

TEST_F(PlayWithChordsTest, TheSettingsMirrorTheModeAndRenameTheMarkersButNotTheSlots) {
    startChords({}, ScreenInfo::tablet());
    chooseFromMenu("Settings");
    tap("Left");
    tap("C  D  E  F  G  A  B");
    tap("Do Re Mi Fa Sol La Si");
    back();

    EXPECT_THAT(markers(), ElementsAre("Sol", "Mi", "Si", "Mi"));
    // Finding the slot as "Em" also shows that the new naming has not reached the slots.
    EXPECT_LT(boxOf("Em").right, boxOf("note_chords.png").left);
    EXPECT_EQ(arpeggio(), eMinor);
}

TEST_F(PlayWithChordsTest, AStrokeIsOneNoteUntilTheBowTurnsOrRests) {
    startChords();
    press({200, 625});
    moveTo({600, 625}, 300ms);
    EXPECT_THAT(notes(), ElementsAre("+76"));
    // Turning back at x = 600 ends the note and strikes the same key again; standing still for 300
    // ms then ends it without a new one.
    moveTo({400, 625}, 150ms);
    EXPECT_THAT(notes(), ElementsAre("-76", "+76"));
    wait(300ms);
    EXPECT_THAT(notes(), ElementsAre("-76"));
}

TEST_F(PlayWithChordsTest, AChordChosenWhileBowingTakesOverAtTheNextStroke) {
    startChords();
    press({200, 625});
    moveTo({400, 625});
    EXPECT_THAT(notes(), ElementsAre("+76"));
    tapWithOtherHand("F");
    // The tap itself logs nothing: key 76 of the first chord sounds on until the bow moves.
    EXPECT_THAT(notes(), IsEmpty());
    // The finger goes on in the same direction, so the change from 76 to 77 is due to the new
    // chord and not to a turn.
    moveTo({500, 625});
    EXPECT_THAT(notes(), ElementsAre("-76", "+77"));
}

TEST_F(PlayWithChordsTest, AStringThatIsLeftOutIsSilentButGlowsFromItsTop) {
    // The numbers count semitones above the open strings 55, 62, 69 and 76: 55 + 0, 62 + 2 and 69
    // + 3 give the keys below. The string without a value is the one left out.
    startWith({{.root = "C", .notes = {0, 2, 3, std::nullopt}}});
    EXPECT_THAT(arpeggio(), ElementsAre(55, 64, 72));
    EXPECT_THAT(markers(), ElementsAre("G", "E", "C"));
    ASSERT_EQ(look().all("strings_active.png").size(), 1U);
    EXPECT_LT(boxOf("strings_active.png").top, look().all("note_chords.png").front().box.top);
}

TEST_F(PlayWithChordsTest, TheArrowsWrapAroundAndEachVisitStartsWithTheFirstChord) {
    startChords();
    // Em is the first chord and F the last: one step back wraps to F, one forward wraps to Em, and
    // another reaches Am.
    tap("navigator_btn_back.png", 20ms);
    EXPECT_EQ(arpeggio(), fMajor);
    tap("navigator_btn_next.png", 20ms);
    tap("navigator_btn_next.png", 20ms);
    EXPECT_THAT(litSlots(), ElementsAre("Am"));
    EXPECT_EQ(arpeggio(), aMinor);

    restart();
    EXPECT_EQ(look().scene, sceneNames::playWithChords);
    EXPECT_THAT(litSlots(), ElementsAre("Em"));
}

TEST_F(PlayWithChordsTest, AnEditedPlayAreaLastsForTheVisitOnly) {
    startChords();
    chooseFromMenu("Adjust play area");
    drag(boxOf("move_handle.png").center(), {500, 50});
    back();
    EXPECT_THAT(look().popups, IsEmpty());
    EXPECT_TRUE(settings().zoomHaveFun);
    // The new shape shows in what the bow hits: arpeggio() no longer yields the E minor keys.
    EXPECT_NE(arpeggio(), eMinor);

    restart();
    EXPECT_EQ(arpeggio(), eMinor);
}

TEST_F(PlayWithChordsTest, LeavingEndsTheNoteThoughTheFingerBowsOn) {
    startChords();
    press({200, 625});
    moveTo({400, 625});
    scenes().openScene(blankScene, {.effect = SceneEffect::Fade, .time = 500ms});
    // The finger is never lifted. It bows through the 500 ms fade and for a second after it, so a
    // note struck in either stretch and not ended would be found.
    moveTo({1000, 625}, 1500ms);
    EXPECT_THAT(notesLeftSounding(log()), IsEmpty());
    EXPECT_FALSE(touches().isMultitouch());
}

TEST_F(PlayWithChordsTest, UnderRandomFingersAndPopupsEveryNoteEnds) {
    startChords();
    // The fixed seed makes the run repeatable. The standard lays down the output of mt19937 but
    // not that of its distributions, hence the plain % below.
    std::mt19937 random(7);
    const auto below = [&](std::size_t limit) { return random() % limit; };
    const auto somewhere = [&] {
        // Index and size come from one snapshot. It must hold an object, as below(0) would divide
        // by zero.
        const auto targets = look().objects;
        return targets[below(targets.size())].shownBox.center();
    };
    std::set<TouchId> down;
    std::set<std::string> popupsSeen;
    for (int step = 0; step < 2500; ++step) {
        const TouchId finger = 1 + static_cast<TouchId>(below(5));
        // 0 to 19 picks the act. A finger that is up goes down, on the bow for 1 to 5 and
        // otherwise anywhere; one that is down moves for 1 to 9 and lifts from 10 on. The first
        // two branches come before this and leave the set of held fingers alone.
        const auto choice = below(20);
        // The control panel's rows would lead out of the mode.
        if (choice == 0 || topPopup() == "ControlPanel" || topPopup() == "QuitDialog") {
            back(0ms);
        } else if (choice == 1 && !down.contains(2)) {
            tapWithOtherHand("ic_setting.png");
        } else if (down.insert(finger).second) {
            press(choice < 6 ? boxOf("violin_bow.png").center() : somewhere(), finger);
        } else if (choice < 10) {
            moveTo({40.0 + below(1000), 300.0 + below(400)}, 0ms, finger);
        } else {
            release(finger);
            down.erase(finger);
        }
        wait(1ms * below(30));
        popupsSeen.insert(topPopup());
    }
    for (const TouchId finger : down)
        release(finger);

    const Symbols heard = notes();
    // Enough notes must have sounded for the check to mean something, and the even count keeps
    // heard[on + 1] within the list.
    ASSERT_GT(heard.size(), 40U);
    ASSERT_EQ(heard.size() % 2, 0U);
    // Notes may not overlap: "+76", "+69", "-76" would fail here even if both notes ended later.
    for (std::size_t on = 0; on < heard.size(); on += 2) {
        ASSERT_EQ(heard[on].front(), '+');
        ASSERT_EQ(heard[on + 1], "-" + heard[on].substr(1));
    }
    EXPECT_THAT(popupsSeen, testing::IsSupersetOf({"ChordsPopup", "ControlPanel", "QuitDialog"}));
}

} // namespace

} // namespace virelle::test
