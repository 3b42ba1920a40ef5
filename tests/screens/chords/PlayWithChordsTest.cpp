#include "ChordsFixture.h"
#include "engine/Runtime.h"
#include "engine/input/Touches.h"
#include "engine/scene/SceneAdapter.h"

#include <random>
#include <set>

namespace virelle::test {

namespace {

using testing::ElementsAre;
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

    void tapWithOtherHand(const std::string& label) {
        press(boxOf(label).center(), 2);
        release(2);
    }
};

TEST_F(PlayWithChordsTest, TheBowSoundsTheMarkedChordOnEachInstrument) {
    startChords();
    EXPECT_EQ(arpeggio(), eMinor);
    EXPECT_THAT(markers(), ElementsAre("G", "E", "B", "E"));

    tap("sound_icon_violin.png");
    tap("Viola");
    EXPECT_THAT(arpeggio(), ElementsAre(48, 57, 64, 69));
    EXPECT_THAT(markers(), ElementsAre("C", "A", "E", "A"));
    EXPECT_THAT(litSlots(), ElementsAre("Em"));

    tap("sound_icon_viola.png");
    tap("Cello");
    EXPECT_THAT(log("program"), IsEmpty()) << "the sound stays that of the violin";
    EXPECT_THAT(arpeggio(), ElementsAre(36, 45, 52, 57));
}

TEST_F(PlayWithChordsTest, TheSettingsMirrorTheModeAndRenameTheMarkersButNotTheSlots) {
    startChords({}, ScreenInfo::tablet());
    chooseFromMenu("Settings");
    tap("Left");
    tap("C  D  E  F  G  A  B");
    tap("Do Re Mi Fa Sol La Si");
    back();

    EXPECT_THAT(markers(), ElementsAre("Sol", "Mi", "Si", "Mi"));
    EXPECT_LT(boxOf("Em").right, boxOf("note_chords.png").left);
    EXPECT_EQ(arpeggio(), eMinor);
}

TEST_F(PlayWithChordsTest, AStrokeIsOneNoteUntilTheBowTurnsOrRests) {
    startChords();
    press({200, 625});
    moveTo({600, 625}, 300ms);
    EXPECT_THAT(notes(), ElementsAre("+76"));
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
    EXPECT_THAT(notes(), IsEmpty());
    moveTo({500, 625});
    EXPECT_THAT(notes(), ElementsAre("-76", "+77"));
}

TEST_F(PlayWithChordsTest, AStringThatIsLeftOutIsSilentButGlowsFromItsTop) {
    startWith({{.root = "C", .notes = {0, 2, 3, std::nullopt}}});
    EXPECT_THAT(arpeggio(), ElementsAre(55, 64, 72));
    EXPECT_THAT(markers(), ElementsAre("G", "E", "C"));
    ASSERT_EQ(look().all("strings_active.png").size(), 1U);
    EXPECT_LT(boxOf("strings_active.png").top, look().all("note_chords.png").front().box.top);
}

TEST_F(PlayWithChordsTest, TheArrowsWrapAroundAndEachVisitStartsWithTheFirstChord) {
    startChords();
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
    EXPECT_NE(arpeggio(), eMinor);

    restart();
    EXPECT_EQ(arpeggio(), eMinor);
}

TEST_F(PlayWithChordsTest, LeavingEndsTheNoteThoughTheFingerBowsOn) {
    startChords();
    press({200, 625});
    moveTo({400, 625});
    scenes().openScene(blankScene, {.effect = SceneEffect::Fade, .time = 500ms});
    moveTo({1000, 625}, 1500ms);
    EXPECT_THAT(notesLeftSounding(log()), IsEmpty());
    EXPECT_FALSE(touches().isMultitouch());
}

TEST_F(PlayWithChordsTest, UnderRandomFingersAndPopupsEveryNoteEnds) {
    startChords();
    std::mt19937 random(7);
    const auto below = [&](std::size_t limit) { return random() % limit; };
    const auto somewhere = [&] {
        const auto targets = look().objects;
        return targets[below(targets.size())].shownBox.center();
    };
    std::set<TouchId> down;
    std::set<std::string> popupsSeen;
    for (int step = 0; step < 2500; ++step) {
        const TouchId finger = 1 + static_cast<TouchId>(below(5));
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
    ASSERT_GT(heard.size(), 40U);
    ASSERT_EQ(heard.size() % 2, 0U);
    for (std::size_t on = 0; on < heard.size(); on += 2) {
        ASSERT_EQ(heard[on].front(), '+');
        ASSERT_EQ(heard[on + 1], "-" + heard[on].substr(1));
    }
    EXPECT_THAT(popupsSeen, testing::IsSupersetOf({"ChordsPopup", "ControlPanel", "QuitDialog"}));
}

} // namespace

} // namespace virelle::test
