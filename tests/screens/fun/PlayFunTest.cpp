/*
 * Takes the fun mode from the first lesson to the stored result, with simulated touches in place
 * of a player. A test starts a song, bows it through the fixture's BowPlayer, and then reads
 * boxes, the log or the user's data; where a restart comes before the check, the result must have
 * been stored and not only shown. Some tests call the running scene directly through
 * scenes().currentAs. InterruptedSongTest repeats one check for several ways of cutting a song
 * off.
 */
#include "screens/fun/PlayFun.h"

#include "core/Core.h"
#include "core/score/MaxScores.h"
#include "core/settings/ApplicationSettings.h"
#include "engine/Runtime.h"
#include "engine/scene/SceneAdapter.h"
#include "music/SongData.h"
#include "online/Online.h"
#include "online/account/User.h"
#include "screens/fun/FunModeFixture.h"

namespace virelle::test {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

class PlayFunTest : public FunModeFixture {
protected:
    User& user() const { return services().online.user; }
    User::ScoreAndStar best() const { return user().getSongScore(etude.file, Instrument::Violin); }

    /// Holds the long note for that long, and the others not at all.
    void playEtude(Milliseconds hold) {
        bow.playNextNote();
        bow.playNextNote();
        // A hold of zero leaves the long note its points for being struck and none for being held.
        bow.draw(hold);
        bow.letGo();
        bow.playNextNote();
        bow.playNextNote();
        bow.letGo();
        waitUntil([this] { return topPopup() == "PopupResultPlayFun"; });
        wait(6s);
    }
};

TEST_F(PlayFunTest, ANewPlayerIsTaughtToBowAndThenPlaysASong) {
    start({.scene = ""});
    const Bounds handAtFirst = boxOf("hand.png");
    wait(2500ms);
    EXPECT_LT(boxOf("hand.png").top, handAtFirst.top - 200);
    EXPECT_TRUE(sees("3")) << "the hand has tilted the bow onto the third sector";
    // Back opens no quit dialog while the lesson is on.
    back();
    EXPECT_EQ(topPopup(), "");

    tap("Next", 2s);
    tap("OK, got it");
    EXPECT_FALSE(sees("hand.png"));
    EXPECT_TRUE(sees("Twinkle, Twinkle, Little Star"));
    // Despite its name, the flag is false until the first run is over and true from then on.
    EXPECT_TRUE(services().core.settings.runAppFirstTime);

    // Without a touch on the bow, which the hand must have let go for the song to end.
    tap("magic_angle_off.png");
    tap("virelle_off.png");
    waitUntil([this] { return topPopup() == "PopupResultPlayFun"; }, 60s);
    restart();
    EXPECT_FALSE(sees("hand.png"));
}

TEST_F(PlayFunTest, AFinishedSongEndsTheFirstRunOfOneWhoQuitDuringTheTutorial) {
    startEtude();
    ASSERT_FALSE(services().core.settings.runAppFirstTime);
    bow.playToEnd();
    restart();
    EXPECT_TRUE(services().core.settings.runAppFirstTime);
}

TEST_F(PlayFunTest, PointsStarsAndExperienceAddUpAndLast) {
    startEtude();
    // Each of the four notes earns 15 for being struck, and the long one up to 100 more for being
    // held: 160 in all.
    EXPECT_EQ(services().core.maxScores.getMaxScore(etude), 4 * 15 + 100);
    playEtude(0ms);
    EXPECT_THAT(melodyHeard(), ElementsAre(62, 69, 76, 55));
    EXPECT_EQ(best().score, 60);
    EXPECT_EQ(best().star, 1);
    EXPECT_EQ(user().getExp(), 50);

    // The hold counts from its first stroke, after 200 ms; its last four frames may go uncounted.
    tap("Play again");
    // The long note lasts four beats of 500 ms, so its 100 points come at one for every 20 ms:
    // 1470 - 200 = 1270 ms earn 63, on top of the 60 for the strikes.
    playEtude(1470ms);
    const int score = best().score;
    EXPECT_THAT(score, testing::AllOf(testing::Ge(60 + 60), testing::Le(60 + 63)));

    restart();
    EXPECT_EQ(best().score, score);
    EXPECT_EQ(best().star, 2.5);
    // Experience adds up over both plays, while the score is that of the better one.
    EXPECT_EQ(user().getExp(), 50 + 125);
    EXPECT_EQ(services().core.maxScores.getMaxScore(etude), 160);
}

TEST_F(PlayFunTest, TheMelodySoundsAsTheChosenInstrumentAndChangesWithIt) {
    Launch launch = BowPlayer::funMode(*SongData().getSongById("twinkle_twinkle.rmid"));
    launch.settings = [](SettingValues& settings) { settings.showTutorialPlayFun = true; };
    start(launch);
    // Each call takes only what was sent since the one before, so a list covers a single start of
    // the song.
    const auto programs = [this] {
        std::vector<std::pair<int, int>> sent;
        for (const LogEvent& event : log("program"))
            sent.emplace_back(event.channel.value(), event.program.value());
        return sent;
    };
    // The accompaniment's programs come with the song and again as it starts.
    const auto sentFor = [](int melody) {
        return std::vector<std::pair<int, int>>{{3, 32}, {4, 46}, {6, 73}, {5, 48}, {0, melody},
                                                {3, 32}, {4, 46}, {5, 48}, {6, 73}};
    };
    EXPECT_EQ(programs(), sentFor(40));

    const char* icon = "sound_icon_violin.png";
    for (const auto& [choice, iconAfter, program] :
         {std::tuple{"Viola", "sound_icon_viola.png", 41},
          std::tuple{"Cello", "sound_icon_cello.png", 42},
          std::tuple{"Violin", "sound_icon_violin.png", 40}}) {
        SCOPED_TRACE(choice);
        tap(std::exchange(icon, iconAfter));
        // The two seconds let the song start anew: the full list is expected again, with only the
        // melody's program changed.
        tap(choice, 2s);
        EXPECT_EQ(programs(), sentFor(program));
    }
}

TEST_F(PlayFunTest, AStrokeSoundsAtOnceAndShowsItsPointsForEitherHand) {
    for (const Hand hand : {Hand::Right, Hand::Left}) {
        startEtude(hand, ScreenInfo::tablet());
        bow.playNextNote();
        EXPECT_THAT(melodyHeard(), ElementsAre(62));
        EXPECT_TRUE(sees("15"));
        const double noteX = boxOf("notes_highlight.png").center().x;
        // One comparison serves both hands: the highlight must lie right of x = 640 for the left
        // hand and must not for the right.
        EXPECT_EQ(noteX > 640, hand == Hand::Left);
        EXPECT_NEAR(boxOf("number_1.png").center().x, noteX, 10);
        bow.letGo();
    }
}

TEST_F(PlayFunTest, NotesAreRenamedOnTheStrings) {
    startEtude();
    wait(1s);
    const Bounds label = boxOf("D4");
    services().core.settings.noteNamingIndex = 2;
    // The setting is written directly, so the scene has to be told of the change.
    scenes().currentAs<PlayProtocol>()->onSelectNotenameType();
    EXPECT_NEAR(boxOf("Re").center().y, label.center().y, 1);
}

TEST_F(PlayFunTest, APausedSongGoesOnWhereItWas) {
    startEtude();
    bow.playNextNote();
    bow.letGo();
    // The first back pauses the song and the second lets it go on. The melody is read only at the
    // end, so a note struck again after the pause would show up twice.
    back();
    const Bounds nextNote = boxOf("green.png");
    wait(3s);
    EXPECT_EQ(boxOf("green.png"), nextNote);
    back();
    bow.playToEnd();
    EXPECT_THAT(melodyHeard(), ElementsAre(62, 69, 76, 55));
}

TEST_F(PlayFunTest, ARecordingEarnsNoRecord) {
    SongRecord recording = etude;
    recording.isRecord = true;
    recording.localPath = documents() / "songs" / etude.file;
    start(BowPlayer::funMode(recording));
    // The same play of the plain etude scores 60 and earns 50 of experience.
    playEtude(0ms);
    EXPECT_EQ(best().score, 0);
    EXPECT_EQ(user().getExp(), 0);
}

TEST_F(PlayFunTest, TheDailySongIsMarkedAsPlayed) {
    SongRecord daily = etude;
    daily.isDailyFree = true;
    start(BowPlayer::funMode(daily));
    services().core.settings.dailySongStartedTime = date;
    const auto started = date;
    bow.playToEnd();
    restart();
    // The entry pairs the song's file with the value put into dailySongStartedTime, read back
    // after a restart.
    EXPECT_THAT(user().userData.completedDailySong,
                ElementsAre(testing::Pair(etude.file, started)));
}

TEST_F(PlayFunTest, AFileWithoutMusicIsReportedAndLeavesTheStringsEmpty) {
    startEtude();
    // A note is struck first, so that the check for notes left sounding has one to follow.
    bow.playNextNote();
    store("empty.mid", {});
    scenes().currentAs<PlayProtocol>()->selectSong({.song = {.file = "empty.mid"}});
    wait(3s);
    EXPECT_TRUE(sees("Sorry"));
    EXPECT_FALSE(sees("green.png"));
    EXPECT_THAT(notesLeftSounding(log()), IsEmpty());
}

TEST_F(PlayFunTest, ThePlayAreaIsReshapedAndKept) {
    startEtude(Hand::Left);
    bow.tiltTo(2);
    bow.letGo();
    tap("ic_setting.png");
    tap("Adjust play area");
    // The drag aims beyond the limit, and the handle stops at (128, 504). The height of 504 turns
    // up again after the next start, although that is for the other hand.
    drag(boxOf("move_handle.png").center(), {0, 700});
    EXPECT_EQ(boxOf("move_handle.png").center(), (Point{128, 504}));
    back();
    EXPECT_EQ(topPopup(), "");

    startEtude(Hand::Right);
    EXPECT_NEAR(boxOf("cycle_puper.png").top, 504, 0.01);
    bow.tiltTo(2);
    EXPECT_TRUE(sees("4")) << "the same tilt now lies above the narrow fan";
}

TEST_F(PlayFunTest, TheSongbookHintHoldsTheGameUntilATap) {
    startEtude();
    wait(100ms);
    const Bounds button = boxOf("btn_songbook.png");
    scenes().currentAs<PlayFun>()->showTutorialOpenSongBook();
    // The note's box tells whether the song runs: it stays put while the hint is up, even after
    // back, and changes once the hint is tapped away.
    const Bounds note = boxOf("cyan.png");
    back();
    EXPECT_EQ(boxOf("cyan.png"), note);
    tap("OK, got it");
    EXPECT_NE(boxOf("cyan.png"), note);
    EXPECT_EQ(boxOf("btn_songbook.png"), button);
    tap("btn_songbook.png");
    EXPECT_NE(topPopup(), "");
}

// One way to cut a song off. The name becomes part of the test's name, where googletest allows
// only letters, digits and underscores.
struct Interruption {
    const char* name;
    std::function<void(Player&)> happen;
};

class InterruptedSongTest : public FunModeFixture,
                            public testing::WithParamInterface<Interruption> {};

TEST_P(InterruptedSongTest, LeavesNoNoteSounding) {
    // Before the first note, within the long one, on a bare string after it, and on the last.
    for (const Milliseconds moment : {200ms, 2500ms, 3400ms, 5000ms}) {
        startEtude();
        tap("auto_sustain_off.png", 0ms);
        BowPlayer player(*this);
        player.playFor(moment);
        player.tiltTo(2);
        // This stroke comes right before the interruption, so that there is a bowed note for it to
        // end.
        player.stroke();
        GetParam().happen(*this);
        // This read takes the log up to and including the interruption. The one after the wait
        // therefore covers only the two seconds that follow, in which no new note may begin.
        EXPECT_THAT(notesLeftSounding(log()), IsEmpty()) << moment.count();
        wait(2s);
        EXPECT_THAT(log("noteOn"), IsEmpty()) << moment.count();
    }
}

INSTANTIATE_TEST_SUITE_P(
    By, InterruptedSongTest,
    testing::Values(Interruption{"TheQuitDialog", [](Player& player) { player.back(); }},
                    Interruption{"Suspension",
                                 [](Player& player) {
                                     // The event goes straight to the driver, as a suspension
                                     // comes from the system and not from a touch.
                                     player.driver().system(SystemEvent::ApplicationSuspend);
                                 }},
                    Interruption{"AnotherScene",
                                 [](Player&) { scenes().openScene(Player::blankScene); }}),
    [](const auto& test) { return test.param.name; });

} // namespace
} // namespace virelle::test
