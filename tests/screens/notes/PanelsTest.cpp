/*
 * Works the key chooser, the zoom slider and the tutorial of the play-with-notes mode by taps and
 * drags, and checks what the board shows, what the settings hold and what analytics logs. A
 * restart() tells a stored choice from one that lived in the running scene alone. The scale table
 * is tested by itself, without a screen.
 */
#include "core/Core.h"
#include "core/settings/ApplicationSettings.h"
#include "screens/Services.h"
#include "screens/notes/NotesFixture.h"
#include "screens/notes/board/ScaleTable.h"

namespace virelle::test {

namespace {

constexpr char noteButton[] = "note_unactiver_mobile.png";
constexpr char knob[] = "tut_step.png";

class PanelsTest : public NotesFixture {
protected:
    const SettingValues& settings() const { return services().core.settings; }
    std::size_t shown(const std::string& label) const { return look().all(label).size(); }

    // Drags sideways only: x is a place on the screen, not a zoom value, and y stays that of the
    // knob.
    void openZoomAndDragTo(double x) {
        chooseFromMenu("menu_shape_zoom.png");
        const Point from = boxOf(knob).center();
        drag(from, {x, from.y});
    }
};

TEST(ScaleTableTest, HoldsTheNotesOfItsKey) {
    const std::vector<std::pair<NoteScales, std::string>> cases{
        {{"A", "major"}, "C# D E F# G# A B "},
        {{"A", "minor"}, "C D E F G A B "},
        {{"C#", "major"}, "C C# D# F F# G# A# "},
        {{"All", "Scales"}, "C C# D D# E F F# G G# A A# B "},
    };
    for (const auto& [key, expected] : cases) {
        std::string names;
        // The pitch rises with each name, in the key or not, which relies on keyNames() starting
        // at C and going up by semitones: 61 goes with "C#" and 69 with "A".
        int pitch = 60;
        for (const std::string& name : ScaleTable::keyNames())
            names += ScaleTable(key).contains(pitch++) ? name + " " : "";
        EXPECT_EQ(names, expected);
    }
}

TEST_F(PanelsTest, TheBoardFollowsTheKeyChooserAndDoneKeepsTheKey) {
    start(notesMode());
    tap("key_signature_btn.png");
    EXPECT_EQ(shown("circle_key_signature.png"), 3U) << "A3, A4 and A5";
    tap("C Major");
    EXPECT_TRUE(sees("G3"));
    tap("None");
    EXPECT_EQ(shown("key_nomal.png"), 28U);
    tap("float_btn_done.png");
    EXPECT_EQ(analytics("Change Scales"),
              (std::vector<AnalyticsAttributes>{{{"Label", "All Scales"}}}));

    restart();
    EXPECT_TRUE(sees("None"));
    // The same 28 notes as before the restart, but counted by another image, because the board
    // draws its notes differently while the chooser is open.
    EXPECT_EQ(shown(noteButton), 28U);
}

TEST_F(PanelsTest, EveryOtherWayOutOfTheKeyChooserGoesBackToTheSongsKey) {
    start(notesMode(ScreenInfo::phone(), {.playSong = catalogueSong("twinkle_twinkle.rmid")}));
    const std::vector<Action> waysOut{[&] { back(); }, [&] { tap("btn_close.png"); },
                                      [&] {
                                          tap(Point{20, 20});
                                      }};
    // Each round first picks C Major, so that leaving has something to undo. C4 belongs to C major
    // but not to D major, which has C#, so its absence shows that the board itself went back and
    // not just the label.
    for (const Action& leave : waysOut) {
        tap("key_signature_btn.png");
        tap("C Major");
        leave();
        EXPECT_EQ(topPopup(), "");
        EXPECT_TRUE(sees("D Major"));
        EXPECT_FALSE(sees("C4"));
    }
    // Neither the key of the song nor the one tried out may reach the stored setting.
    EXPECT_EQ(settings().noteScales, NoteScales{});
}

TEST_F(PanelsTest, KeysAreListedByThePlayersNoteNamesButStoredInEnglish) {
    // With this index the chooser lists D as "Re", so a setting that took over the label would
    // hold "Re" and fail below.
    startWithAllNotes([](SettingValues& values) { values.noteNamingIndex = 3; });
    chooseFromMenu("menu_shape_key.png");
    tap("Re Major");
    tap("float_btn_done.png");
    EXPECT_EQ(settings().noteScales, (NoteScales{"D", "major"}));
}

TEST_F(PanelsTest, TheBoardFollowsTheZoomSliderAndOkKeepsTheZoom) {
    startWithAllNotes();
    openZoomAndDragTo(0);
    EXPECT_EQ(shown(noteButton), 44U);
    // A tap on the panel's own title must not count as one outside, which would close it.
    tap("Zoom");
    EXPECT_EQ(topPopup(), "PlayNoteZoomSetting");
    tap("OK");
    // An empty optional compares less than any number, so this fails too if OK stored nothing.
    EXPECT_GT(settings().zoomPlayNote, -1);
    restart();
    EXPECT_EQ(shown(noteButton), 44U);

    openZoomAndDragTo(650);
    tap(Point{20, 20});
    EXPECT_EQ(analytics("Change Zoom"), (std::vector<AnalyticsAttributes>{{{"Value", 0.0}}}))
        << "the knob snaps to the middle, and a tap outside confirms";
}

TEST_F(PanelsTest, CancelUndoesTheZoomAndTheBackKeyLeavesItUnstored) {
    startWithAllNotes([](SettingValues& values) { values.zoomPlayNote = 0.5; });
    openZoomAndDragTo(0);
    tap("CANCEL");
    EXPECT_EQ(shown(noteButton), 32U);
    // The expected value is 0.499 and not the 0.5 from the start. The second round sets out from
    // it, and the back key must leave it exactly there.
    EXPECT_DOUBLE_EQ(*settings().zoomPlayNote, 0.499);

    openZoomAndDragTo(0);
    back();
    EXPECT_EQ(topPopup(), "");
    // Here the board and the settings part: the board stays at the 44 notes of the drag, while the
    // stored zoom is still the old one.
    EXPECT_EQ(shown(noteButton), 44U);
    EXPECT_DOUBLE_EQ(*settings().zoomPlayNote, 0.499);
}

TEST_F(PanelsTest, TheFirstVisitShowsTheTutorialInPlaceOfASong) {
    // The flag has to be false for the tutorial to appear.
    start(notesMode(ScreenInfo::phone(), {.playSong = catalogueSong("ode_to_joy.rmid")},
                    [](SettingValues& values) { values.showTutorialPlayNote = false; }));
    wait(settleTime);
    // The back key must not skip a page: the same popup is still there after it, and NEXT or the
    // last button is needed to go on.
    back();
    EXPECT_EQ(look().popups, Strings{"TutorialPlayNote"});
    tap("NEXT", 1s);
    back();
    EXPECT_EQ(look().popups, Strings{"TutorialPlayNote2"});
    tap("OK, got it");
    // No note is lit as a guide, so the song handed over at the start was not begun.
    EXPECT_TRUE(litNotes(*this).empty());

    restart();
    EXPECT_EQ(look().scene, "PlayWithNotes");
    EXPECT_EQ(topPopup(), "");
}

} // namespace

} // namespace virelle::test
