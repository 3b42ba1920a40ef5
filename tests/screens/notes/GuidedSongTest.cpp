/*
 * Plays songs on the whole scene by doing what the guide asks, and checks lights, sounds, popups
 * and analytics on the way. Most songs are a few notes sketched in the test, written to a MIDI
 * file and handed to the scene; others come from the catalogue. The guide lights the next note, a
 * tap on it moves the song on, and the result popup follows the last one. Where a whole song is
 * followed, the notes played are compared with the part read straight from the song loader.
 */
#include "core/Core.h"
#include "core/SceneNames.h"
#include "core/settings/ApplicationSettings.h"
#include "core/songs/SongFiles.h"
#include "engine/Runtime.h"
#include "engine/graphics/Snapshot.h"
#include "engine/scene/SceneAdapter.h"
#include "music/SongLoader.h"
#include "screens/Services.h"
#include "screens/notes/NotesFixture.h"

namespace virelle::test {

namespace {

// A lit note shows one of these two pictures by its length: 960 ticks still get the first, 961 the
// second.
constexpr char shortLight[] = "note_activer_mobile_tap.png";
constexpr char longLight[] = "note_activer_mobile.png";

class GuidedSongTest : public NotesFixture {
protected:
    SongRecord melodyOf(std::vector<TrackSketch::Note> notes) const {
        // The file asks for program 0, so a violin heard on channel 3 can only be the scene's
        // doing. The second track is left without notes.
        return songOf(
            {{.name = "melody", .program = 0, .channel = 3, .notes = std::move(notes)}, {}});
    }

    void startSong(std::vector<TrackSketch::Note> notes) {
        start(notesMode());
        // Drops what free play sent as it started, so that the tests read only what the song
        // brings.
        log();
        selectSong(melodyOf(std::move(notes)));
    }

    void playLitNote() { tap(litNotes(*this).at(0), 150ms); }

    /// The highest note of each step of a song's part for the current instrument.
    std::vector<int> tuneOf(const SongRecord& song) const {
        Core& core = services().core;
        // The part follows the instrument set at the time of the call, so the same song gives
        // another tune after a change of instrument. A part that cannot be had throws here and
        // fails the test.
        const SongRecord part = core.songFiles.getFileByInstrument(song, {}).descriptor.value();
        const LoadedSong loaded = core.songLoader.loadSongFromMIDI(part).song.value();
        std::vector<int> tune;
        // A step of 57 and 62 gives 62. Each step must hold a note, as the greatest of none is
        // undefined.
        for (const MelodyStep& step : loaded.melody)
            tune.push_back(std::ranges::max(step.notes, {}, &SongNote::pitch).pitch);
        return tune;
    }
};

struct Lesson {
    const char* song;
    Instrument instrument;
    bool isTablet;
    Hand hand;
    StringsPosition strings;
};

class LearnerTest : public GuidedSongTest, public ::testing::WithParamInterface<Lesson> {};

TEST_P(LearnerTest, FinishesASongByPressingOnlyWhatIsLit) {
    const Lesson lesson = GetParam();
    const SongRecord song = catalogueSong(lesson.song);
    start(notesMode(lesson.isTablet ? ScreenInfo::tablet() : ScreenInfo::phone(),
                    {.playSong = song}, [&](SettingValues& values) {
                        values.instrument = lesson.instrument;
                        values.handOption = lesson.hand;
                        values.stringOptIndex = lesson.strings;
                    }));
    EXPECT_EQ(followGuide(*this), tuneOf(song));
    EXPECT_EQ(topPopup(), "PopupResultPlayNotes");
    const AnalyticsAttributes completed{{"Scene", look().scene},
                                        {"Label", song.title + " - " + song.author}};
    EXPECT_EQ(analytics("Play Complete"), std::vector{completed});
}

using enum Instrument;
using enum StringsPosition;

// Each instrument comes once on the phone and once on the tablet, and each song and each place of
// the strings comes twice. The tests are named by number, since a test name may not hold the dot
// of a file name.
INSTANTIATE_TEST_SUITE_P(
    Catalogue, LearnerTest,
    ::testing::Values(Lesson{"twinkle_twinkle.rmid", Violin, false, Hand::Right, Center},
                      Lesson{"ode_to_joy.rmid", Viola, false, Hand::Left, Top},
                      Lesson{"jingle_bells.rmid", Cello, false, Hand::Left, Bottom},
                      Lesson{"jingle_bells.rmid", Violin, true, Hand::Left, Bottom},
                      Lesson{"twinkle_twinkle.rmid", Viola, true, Hand::Right, Center},
                      Lesson{"ode_to_joy.rmid", Cello, true, Hand::Right, Top}),
    [](const auto& lesson) { return "Lesson" + std::to_string(lesson.index); });

TEST_F(GuidedSongTest, ThePlayersNotesSoundAsAViolinOnTheMelodysChannel) {
    startSong({{0, 69}, {480, 71}});
    EXPECT_THAT(log("program"),
                testing::Contains(testing::AllOf(testing::Field(&LogEvent::channel, 3),
                                                 testing::Field(&LogEvent::program, 40))));
    // D4 is not the note the guide waits for, yet it sounds, and on the melody's channel instead
    // of free play's 15.
    press(note("D4"));
    EXPECT_EQ(log("noteOn").at(0).channel, 3);
}

TEST_F(GuidedSongTest, TheMelodySoundsAsTheChosenInstrumentAndChangesWithIt) {
    start(notesMode(ScreenInfo::phone(), {.playSong = catalogueSong("twinkle_twinkle.rmid")}));
    const auto melodyPrograms = [this] {
        std::vector<int> sent;
        for (const LogEvent& event : log("program")) {
            // Programs sent on other channels are left out; in this song the melody is on channel
            // 0.
            if (event.channel == 0)
                sent.push_back(event.program.value());
        }
        return sent;
    };
    EXPECT_EQ(melodyPrograms(), std::vector{40});
    const char* icon = "sound_icon_violin.png";
    for (const auto& [choice, program] :
         {std::pair{"sound_icon_viola.png", 41}, std::pair{"sound_icon_cello.png", 42},
          std::pair{"sound_icon_violin.png", 40}}) {
        SCOPED_TRACE(choice);
        tap(std::exchange(icon, choice));
        tap(choice, 2s);
        EXPECT_EQ(melodyPrograms(), std::vector{program});
    }
}

TEST_F(GuidedSongTest, ARepeatedNoteCountsDownAndBlinksBetweenPresses) {
    startSong({{0, 69}, {480, 69}, {960, 69}, {1440, 71}, {1920, 73}});
    EXPECT_TRUE(sees("3"));
    // The light goes out after a press to show that the same note is wanted again. It is still
    // dark after 90 ms and back 20 ms later.
    tap(note("A4"), 90ms);
    EXPECT_TRUE(sees("2"));
    EXPECT_TRUE(litNotes(*this).empty());
    wait(20ms);
    EXPECT_EQ(litNotes(*this), std::vector{note("A4")});

    // The third press comes before the blink after the second is over.
    tap(note("A4"), 20ms);
    EXPECT_TRUE(sees("1"));
    tap(note("A4"), 300ms);
    EXPECT_FALSE(sees("count.png"));
    EXPECT_EQ(litNotes(*this), std::vector{note("B4")});
}

TEST_F(GuidedSongTest, TheRepeatBadgeTurnsWithTheDevice) {
    startSong({{0, 69}, {480, 69}});
    const auto badgeBelow = [this](const std::string& name) {
        return boxOf("count.png").center().y > note(name).y;
    };
    EXPECT_FALSE(badgeBelow("A4"));
    driver().turn(DeviceOrientation::LandscapeLeft);
    wait(1s);
    EXPECT_TRUE(badgeBelow("A4"));
    selectSong(melodyOf({{0, 71}, {480, 71}}));
    EXPECT_TRUE(badgeBelow("B4")) << "the next song's badge is turned already";

    driver().turn(DeviceOrientation::LandscapeRight);
    wait(1s);
    EXPECT_FALSE(badgeBelow("B4"));
}

TEST_F(GuidedSongTest, OnlyANoteOfOverASecondGetsARingWhileItIsHeld) {
    // The first two lengths lie on either side of the limit, which itself still counts as short.
    startSong({{0, 69, 960}, {960, 71, 961}, {2000, 73}});
    EXPECT_TRUE(sees(shortLight));
    press(note("A4"));
    EXPECT_FALSE(sees("ellipse_empty.png"));
    release();

    EXPECT_TRUE(sees(longLight));
    press(note("B4"));
    EXPECT_NEAR((boxOf("ellipse_empty.png").center() - note("B4")).length(), 0, 0.01);
    release();
    EXPECT_FALSE(sees("ellipse_empty.png"));
}

TEST_F(GuidedSongTest, ANoteOutsideTheKeyShowsForAsLongAsItIsNeeded) {
    startSong({{0, 69}, {480, 70}, {960, 71}});
    EXPECT_FALSE(sees("A4#"));
    playLitNote();
    // A4# is due by now and so is shown. Opening and closing the key chooser must not hide it
    // again.
    tap("key_signature_btn.png");
    back();
    press(note("A4#"));
    // The press has moved the guide on to B4, so it is now the finger alone that keeps A4# in
    // sight.
    EXPECT_TRUE(sees("A4#"));
    release();
    EXPECT_FALSE(sees("A4#"));
}

TEST_F(GuidedSongTest, FreePlayLeavesNoTraceOfTheSong) {
    start(notesMode());
    const auto untouched = look().objects;
    // This song puts a lot on the screen that has to go again: a note outside the key, its light
    // and a repeat badge.
    selectSong(melodyOf({{0, 70}, {480, 70}, {960, 70}}));
    wait(1s);
    EXPECT_TRUE(sees("Study"));
    playLitNote();
    chooseFromMenu("icon_free_play.png");
    EXPECT_EQ(look().objects, untouched);
}

TEST_F(GuidedSongTest, ASongChosenWhileThePanelSlidesToFreePlayIsKept) {
    startSong({{0, 69}});
    wait(1s);
    tap("ic_setting.png");
    // Without a wait the test goes on while the panel still slides. The new song comes as soon as
    // the old light is gone, and the rest of the slide must not clear it.
    tap("icon_free_play.png", 0ms);
    waitUntil([&] { return litNotes(*this).empty(); });
    selectSong(melodyOf({{0, 71}}));
    wait(1s);
    EXPECT_TRUE(sees("Study"));
    EXPECT_EQ(followGuide(*this), std::vector{71});
}

TEST_F(GuidedSongTest, APopupHoldsTheSong) {
    // A violin cannot reach 40, so the guide plays that step by itself after its gap. The popup
    // opens within the gap: it ends the held 69 and keeps 40 back until it is closed.
    startSong({{0, 69}, {960, 40}, {1000, 71}});
    press(note("A4"));
    back(3s);
    EXPECT_EQ(heard(), (Strings{"+69", "-69"}));
    release();
    back(1500ms);
    EXPECT_EQ(heard(), (Strings{"+40", "-40"}));
}

TEST_F(GuidedSongTest, AnotherInstrumentStartsItsOwnPart) {
    const SongRecord song = catalogueSong("ode_to_joy.rmid");
    start(notesMode(ScreenInfo::phone(), {.playSong = song}));
    const auto violinPart = tuneOf(song);
    // One note into the violin part, so that the cello part has to start from its beginning.
    playLitNote();
    tap("sound_icon_violin.png");
    tap("sound_icon_cello.png");
    // If both instruments had the same part, the check below would prove nothing.
    EXPECT_NE(tuneOf(song), violinPart);
    EXPECT_EQ(followGuide(*this), tuneOf(song));
}

// The choice of an instrument comes once its list has closed, and the mode may have begun to leave
// by then, as the menu's way home lets it. The part that the choice starts ends with the mode.
TEST_F(GuidedSongTest, APartThatStartsAsTheModeLeavesEndsWithIt) {
    start(notesMode(ScreenInfo::phone(), {.playSong = catalogueSong("twinkle_twinkle.rmid")}));
    playLitNote();
    tap("sound_icon_violin.png");
    tap("sound_icon_viola.png", 0ms);
    scenes().openScene(sceneNames::selectMode, {.effect = SceneEffect::Fade, .time = 500ms});
    wait(3s);
    ASSERT_EQ(look().scene, sceneNames::selectMode);
    // Shows that the choice did arrive, without which no part would have started during the fade.
    ASSERT_EQ(services().core.settings.instrument, Instrument::Viola);
    std::map<std::pair<int, int>, int> sounding;
    for (const LogEvent& event : log()) {
        if (event.type == "noteOn" || event.type == "noteOff")
            sounding[{*event.channel, *event.key}] += event.type == "noteOn" ? 1 : -1;
    }
    // Only keys with more strikes than ends are still sounding; the others are taken out.
    std::erase_if(sounding, [](const auto& note) { return note.second <= 0; });
    EXPECT_THAT(sounding, testing::IsEmpty());
}

TEST_F(GuidedSongTest, TheResultLeadsOnOrJustCloses) {
    startSong({{0, 69}, {480, 71}});
    followGuide(*this);
    wait(settleTime);
    tap("Play again");
    EXPECT_EQ(analytics("NextSong"), (std::vector<AnalyticsAttributes>{{{"Target", "playAgain"}}}));

    EXPECT_EQ(followGuide(*this), (std::vector{69, 71}));
    wait(settleTime);
    back();
    EXPECT_EQ(topPopup(), "");
    // The earlier reading took the event of Play again, so one found here would come from closing
    // the popup.
    EXPECT_TRUE(analytics("NextSong").empty());
    EXPECT_TRUE(litNotes(*this).empty());
}

TEST_F(GuidedSongTest, PlayingAgainStartsTheProgressBarFromNothing) {
    startSong({{0, 69}, {480, 71}});
    // A point near the left end of the bar at the top edge, which is filled once one of the two
    // notes is played.
    const auto startOfBar = [] { return Snapshot::ofScreen().colorAt({2, 1}); };
    const Color empty = startOfBar();
    playLitNote();
    EXPECT_NE(startOfBar(), empty) << "half of the song is played";
    playLitNote();
    tap("Play again");
    EXPECT_EQ(startOfBar(), empty);
}

TEST_F(GuidedSongTest, TheSongbookIsATapAwayAndSuppliesRandomSongs) {
    start(notesMode());
    tap("Choose a song");
    EXPECT_EQ(topPopup(), "Songbook");
    back();
    selectSong(melodyOf({{0, 69}}));
    followGuide(*this);
    wait(settleTime);
    tap("Random song", 2s);
    EXPECT_EQ(analytics("Select Song").size(), 1U);
    EXPECT_EQ(litNotes(*this).size(), 1U);
}

TEST_F(GuidedSongTest, ASongThatCannotBeLoadedEndsInFreePlay) {
    // A song that loads comes first, so that there is a light for the failed one to clear.
    startSong({{0, 69}});
    selectSong(songOf({{.name = "melody", .notes = {{0, 69}}}}));
    wait(1s);
    EXPECT_TRUE(sees("No track to play"));
    tap("Can not load song data!");
    EXPECT_TRUE(sees("Choose a song"));
    EXPECT_TRUE(litNotes(*this).empty());
}

} // namespace

} // namespace virelle::test
