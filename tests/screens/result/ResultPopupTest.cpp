/*
 * Follows a finished song from its score to the experience it earns, and checks that the gain is
 * shown, saved and carried to an account once. Some tests hand the popup a made-up result through
 * finishSong() and log the signals it emits; others bow a song to its end in the running app,
 * where the popup's buttons lead on to real screens. A bowed song's gain is given before the popup
 * shows it, so the total can be read straight after play. A restart then shows what was really
 * saved.
 */
#include "core/Core.h"
#include "core/SceneNames.h"
#include "core/score/MaxScores.h"
#include "engine/Runtime.h"
#include "engine/io/Files.h"
#include "engine/scene/SceneAdapter.h"
#include "music/SongCollections.h"
#include "music/SongData.h"
#include "online/Online.h"
#include "online/account/User.h"
#include "screens/Services.h"
#include "screens/fun/result/PopupResultPlayFun.h"
#include "screens/play/PlayProtocol.h"
#include "support/BowPlayer.h"
#include "support/FullDisk.h"
#include "support/LocalBackend.h"
#include "support/ScreenTest.h"

#include <gmock/gmock.h>
#include <nlohmann/json.hpp>

namespace virelle::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Appears after the gain has been shown to a player who isn't signed in, so waiting for it also
// waits for the animation before it.
constexpr char prompt[] = "Sign in to see your rank";

class ResultPopupTest : public ScreenTest {
protected:
    /// A song with no known maximum, so that the accuracy decides: 0.3 earns 50, and 1 earns 150.
    void finishSong(double accuracy, SongRecord song = {.file = "air.rmid", .title = "Air"},
                    int score = 77) {
        // A popup that is still there is used again; the handle is empty before the first song and
        // once its popup has gone.
        if (!popup)
            addPopup();
        popup->setResult({.score = score, .averageAccuracy = accuracy, .song = std::move(song)});
        popup->show();
        wait(settleTime);
    }

    void addPopup() {
        // The log keeps the order of the signals. selectSong is logged by the song's title, the
        // others by their own names.
        popup = view().add<PopupResultPlayFun>(services());
        popup->playAgain.connect(*popup, [this] { events.emplace_back("playAgain"); });
        popup->selectSongBook.connect(*popup, [this] { events.emplace_back("selectSongBook"); });
        popup->onLogin.connect(*popup, [this] { events.emplace_back("onLogin"); });
        popup->selectSong.connect(*popup,
                                  [this](const SongRecord& song) { events.push_back(song.title); });
    }

    User& user() const { return services().online.user; }

    // Writes the account straight into the user's data, with no sign-in and no server call.
    void signInAs(const std::string& uid, int exp) {
        user().userData.uid = uid;
        user().userData.providerId = Provider::Google;
        user().userData.exp = exp;
    }

    Handle<PopupResultPlayFun> popup;
    std::vector<std::string> events;
};

TEST_F(ResultPopupTest, CountsUpThenFillsTheRingThenInvitesToSignIn) {
    start();
    const SongRecord song = *services().core.songData.getSongById("ode_to_joy.rmid");
    // With a known maximum the score decides instead of the accuracy: half of it earns 75, where
    // an accuracy of 1 would have earned 150.
    services().core.maxScores.setMaxScore(song.file, song);
    const int half = *services().core.maxScores.getMaxScore(song) / 2;
    finishSong(1, song, half);

    // While the score still counts up, neither the button nor the back key may leave the popup.
    tap("Play again");
    back();
    EXPECT_THAT(events, IsEmpty());
    waitFor("+75 EXP");
    EXPECT_TRUE(sees(std::to_string(half)));
    waitFor(prompt);
    const auto effects = log("effect");
    // One sound belongs to the stars and one to the experience, in that order.
    ASSERT_EQ(effects.size(), 2U);
    EXPECT_THAT(effects[0].path, ::testing::HasSubstr("star_gain"));
    EXPECT_THAT(effects[1].path, ::testing::HasSubstr("exp_gain"));

    tap("Songbook");
    EXPECT_THAT(events, ElementsAre("selectSongBook"));
    EXPECT_EQ(user().getExp(), 75);
}

TEST_F(ResultPopupTest, EachSongBowedToItsEndEarnsOnceAndLeadsOn) {
    start(BowPlayer::funMode(songCollections::tutorialSong()));
    BowPlayer(*this).playToEnd();
    // Read before the popup has shown the gain: the total is already complete when the play ends.
    const int earned = user().getExp();
    waitFor("+" + std::to_string(earned) + " EXP");
    waitFor("Level Up");
    wait(settleTime);
    back();
    EXPECT_EQ(topPopup(), "PopupResultPlayFun") << "the key closes the level's popup as OK does";
    tap("Play again");
    EXPECT_EQ(topPopup(), "");

    // The second play brings no new level, so the prompt comes without a level popup to close
    // first.
    BowPlayer(*this).playToEnd();
    waitFor(prompt);
    tap("Songbook");
    EXPECT_EQ(topPopup(), "Songbook");
    EXPECT_EQ(user().getExp(), 2 * earned);
}

TEST_F(ResultPopupTest, AFullDiskIsToldOnceAndWhatWaitedIsSavedWhenThereIsRoom) {
    start(BowPlayer::funMode(songCollections::tutorialSong()));
    const auto notices = [this] {
        // Counts what is on the screen now, so a notice that has been closed no longer counts.
        return std::ranges::count_if(look().texts(), [](const std::string& text) {
            return text.find("could not be saved") != std::string::npos;
        });
    };
    int earned = 0;
    {
        // The disk is full until this block ends, through both plays. The first play tells the
        // player, the second must stay silent, and the experience still adds up in memory.
        const FullDisk disk;
        BowPlayer(*this).playToEnd();
        earned = user().getExp();
        EXPECT_EQ(notices(), 1);
        EXPECT_TRUE(sees("Error"));
        // Closes the error, which lies over the result; the later OK closes the level's popup.
        tap("OK");
        waitFor("+" + std::to_string(earned) + " EXP");
        waitFor("Level Up");
        wait(settleTime);
        tap("OK");
        tap("Play again");
        BowPlayer(*this).playToEnd();
        waitFor(prompt);
        EXPECT_EQ(notices(), 0);
        EXPECT_EQ(user().getExp(), 2 * earned);
    }
    // Gives the app time to save again now that there is room. The restart then reads the total
    // from the disk.
    wait(3s);
    restart();
    EXPECT_EQ(user().getExp(), 2 * earned);
}

// A folder that takes the name of a file the app saves in its documents, so that the file can't be
// written.
struct Obstacle {
    const char* file;
    /// Or laid once the app has started.
    bool isThereAtStart;
};

class SaveObstacleTest : public ResultPopupTest, public testing::WithParamInterface<Obstacle> {
protected:
    int notices() const {
        return static_cast<int>(std::ranges::count_if(look().texts(), [](const std::string& text) {
            return text.find("could not be saved") != std::string::npos;
        }));
    }
};

TEST_P(SaveObstacleTest, AFolderWhereAFileIsSavedNeverStopsAPlay) {
    const Path obstacle = documents() / GetParam().file;
    if (GetParam().isThereAtStart) {
        ASSERT_TRUE(createFolder(obstacle));
    }
    start(BowPlayer::funMode(songCollections::tutorialSong()));
    if (!GetParam().isThereAtStart) {
        // The app may have written the file by now, and a folder can't be created under a name in
        // use.
        std::filesystem::remove(obstacle);
        ASSERT_TRUE(createFolder(obstacle));
    }
    // The notice may come at the start or after the play, depending on when the save first fails.
    // Both counts are added up, and the sum must be 1.
    int told = notices();
    if (told > 0)
        tap("OK");

    BowPlayer(*this).playToEnd();
    told += notices();
    if (sees("Error"))
        tap("OK");
    const int earned = user().getExp();
    EXPECT_GT(earned, 0);
    waitFor("+" + std::to_string(earned) + " EXP");
    waitFor("Level Up");
    EXPECT_EQ(told, 1) << "the player hears it once";
    EXPECT_EQ(notices(), 0);

    // Removes the folder, which must be empty for this call. The wait then leaves time for another
    // save, which puts a file in its place.
    std::filesystem::remove(obstacle);
    wait(3s);
    EXPECT_TRUE(isFile(obstacle)) << "the save is made again";
    restart();
    EXPECT_EQ(user().getExp(), earned);
}

INSTANTIATE_TEST_SUITE_P(Folders, SaveObstacleTest,
                         testing::Values(Obstacle{"User.data", false}, Obstacle{"User.data", true},
                                         Obstacle{"ShowPopup", true}),
                         [](const auto& info) {
                             // Gives AfterUser, BeforeUser and BeforeShowPopup. Test names must be
                             // unique and can't contain the dot of the file name.
                             return std::string(info.param.isThereAtStart ? "Before" : "After") +
                                    (info.param.file[0] == 'U' ? "User" : "ShowPopup");
                         });

// The run's experience comes with its record, in the grant that survives a kill.
TEST_F(ResultPopupTest, AChallengeRunEarnsWithItsRecordAndItsSceneGrantsNoMore) {
    const SongRecord song = songCollections::tutorialSong();
    start(BowPlayer::funMode(song));
    services().core.maxScores.setMaxScore(song.file, song);
    signInAs("u1", 0);
    scenes().currentAs<PlayProtocol>()->selectSong({.song = song, .inDailyChallenge = true});
    BowPlayer(*this).playToEnd();
    // Experience and song score are both there as soon as the play ends, before the challenge's
    // result scene has come.
    const int earned = user().getExp();
    EXPECT_GT(earned, 0);
    EXPECT_GT(user().getSongScoreBySongId(song.file), 0);
    // The scene changes within this time; an equal total afterwards shows that the result scene
    // adds nothing of its own.
    wait(3s);
    EXPECT_EQ(look().scene, sceneNames::dailyChallengeResult);
    EXPECT_EQ(user().getExp(), earned);
}

TEST_F(ResultPopupTest, ExperienceIsKeptOnceWheneverTheAppEnds) {
    start();
    int expected = 0;
    // The app ends as the popup has just settled, some way into its animation, and long after it.
    for (const Milliseconds shownFor : {0ms, 2500ms, 6000ms}) {
        finishSong(0.3);
        wait(shownFor);
        restart();
        // The expected total grows to 50, 100 and 150, so a lost gain and a doubled one both fail.
        // The macro evaluates its arguments once, which makes the addition inside it sound.
        EXPECT_EQ(user().getExp(), expected += 50);
    }
}

TEST_F(ResultPopupTest, LeavingDuringTheFillLeavesNothingBesideTheNextResult) {
    start();
    finishSong(0.45);
    waitFor("+75 EXP");
    // The gain is on show and the ring is still filling when the popup is left. The five seconds
    // after the tap would let anything left over from that animation run out.
    wait(600ms);
    tap("Play again");
    EXPECT_THAT(events, ElementsAre("playAgain"));
    wait(5s);

    finishSong(0);
    EXPECT_FALSE(sees(prompt));
    // An accuracy of 0 still earns 10, which makes 75 + 10 = 85.
    waitFor("+10 EXP");
    EXPECT_EQ(user().getExp(), 85);
}

TEST_F(ResultPopupTest, OwnAndSharedSongsEarnNothing) {
    start();
    // An accuracy of 1 would earn 150 for another song. Here neither the gain nor the prompt
    // comes, and Share opens no popup on top.
    for (const SongRecord& song : {SongRecord{.file = "take.mid", .isRecord = true},
                                   SongRecord{.file = "air.mid", .isShared = true}}) {
        finishSong(1, song);
        wait(6s);
        EXPECT_FALSE(sees(prompt));
        tap("Share");
        EXPECT_EQ(topPopup(), "PopupResultPlayFun");
        tap("Play again");
        EXPECT_EQ(topPopup(), "");
    }
    EXPECT_EQ(user().getExp(), 0);
}

TEST_F(ResultPopupTest, ANewLevelOffersItsSongs) {
    start();
    finishSong(1);
    waitFor("Level Up");
    wait(settleTime);
    // The signal has come without a tap by the time the level's popup stands.
    EXPECT_THAT(events, ElementsAre("onLogin"));
    const auto songs = services().core.songData.songs();
    // Relies on the collection having a song that unlocks at level 2, the level that 150
    // experience reaches.
    const auto& first = *std::ranges::find(songs, 2, &SongRecord::unlockLevel);
    tap(look().all("Play").front().box.center(), 1s);
    EXPECT_THAT(events, ElementsAre("onLogin", first.title));
    EXPECT_EQ(topPopup(), "");
    EXPECT_EQ(user().getExp(), 150);
}

TEST_F(ResultPopupTest, ALevelWithoutSongsLeadsOnToABoardForASongThatHasNoRankYet) {
    start();
    // That is 159990, and the 50 earned lift it past 160000 to a level that unlocks no songs, so
    // the popup offers OK and no Play.
    signInAs("u1", 100 * 40 * 40 - 10);
    user().buildUserRankBySong();
    finishSong(0.3);
    waitFor("Level Up");
    wait(settleTime);
    EXPECT_FALSE(sees("Play"));
    tap("OK");
    waitFor("Your rank: 1");
    EXPECT_EQ(look().all("icon_invite2.png").size(), 2U);
}

TEST_F(ResultPopupTest, TheTutorialLeavesOnlyTheSongbookButtonAndComesOnce) {
    start({.screen = ScreenInfo::tablet()});
    finishSong(0);
    waitFor(prompt);
    // Measured before the tutorial starts, to show that the button keeps its place and the hand
    // points at it.
    const Bounds label = boxOf("Songbook");
    popup->showTutorial();
    EXPECT_NEAR(boxOf("Songbook").left, label.left, 0.01);
    EXPECT_NEAR(boxOf("hand.png").top, label.center().y, label.height());
    EXPECT_NEAR(boxOf("hand.png").center().x, label.center().x, label.width() / 2);

    // The tutorial blocks this button: only the tap on Songbook reaches the log.
    tap("Play again");
    tap("Songbook");
    EXPECT_THAT(events, ElementsAre("selectSongBook"));

    // That the tutorial was shown is kept across the restart, so asking for it again shows no
    // hand.
    restart();
    finishSong(0);
    popup->showTutorial();
    EXPECT_FALSE(sees("hand.png"));
}

TEST_F(ResultPopupTest, AnAccountGetsTheRunOnceEvenWhenThePopupHasGone) {
    start();
    const RunReward reward(services().online, 50);
    // Both callbacks carry the same reward and are made while nobody is signed in. Whichever runs
    // first gives the account its 50, and the other adds nothing: 1000 becomes 1050.
    const Callback<> first = reward.carryOver({});
    const Callback<> second = reward.carryOver({});

    signInAs("veteran", 1000);
    first();
    second();
    EXPECT_EQ(user().getExp(), 1050);

    // Made while veteran is signed in with 1050 and run for novice, who has 1050 too. The accounts
    // must be told apart by who they are, not by their totals.
    const Callback<> third = reward.carryOver({});
    signInAs("novice", 1050);
    third();
    EXPECT_EQ(user().getExp(), 1100) << "an equal total is still another account's own";
}

TEST_F(ResultPopupTest, SigningInFromThePromptAddsTheRunToTheAccount) {
    LocalBackend backend(date);
    const LocalBackend::Player account = backend.addPlayer("Veteran");
    // Gives the account 1000 on the server before the app starts, so the sign-in has an older
    // total to add to.
    backend.callAs(account.session, "updateUserExp", {{"uid", account.uid}, {"amount", 1000}});
    start({.options = [&](AppOptions& options) {
        options.platform.deployment = backend.deployment();
    }});
    finishSong(0.3);
    waitFor(prompt);
    wait(settleTime);
    tap("Sign in");
    tap("Facebook Connect");
    // Completes the sign-in with the address the app has just asked the platform to open.
    backend.signIn(log("openUrl").back().url, "Veteran");

    waitFor("+50 EXP");
    EXPECT_TRUE(sees("4"));
    waitFor("Your rank: 1");
    EXPECT_FALSE(sees(prompt));
    EXPECT_EQ(user().getExp(), 1050);
    // Adding 0 changes nothing and returns the server's own total, which shows that the run's 50
    // arrived there as well.
    EXPECT_EQ(backend.callAs(account.session, "updateUserExp",
                             {{"uid", account.uid}, {"amount", 0}})["exp"],
              1050);
}

} // namespace
} // namespace virelle::test
