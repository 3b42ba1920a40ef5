/*
 * Drives the challenge scene through its screen against the scripted backend. The tests script the
 * replies, start the app, open the scene from the menu or with the result of a run, and then check
 * visible rows, popups, sounds and experience. Several leave or restart in the middle of an
 * animation, because experience has to be counted once however much of the show was seen.
 */
#include "engine/Runtime.h"
#include "engine/scene/SceneAdapter.h"
#include "online/Online.h"
#include "online/account/User.h"
#include "screens/Services.h"
#include "screens/challenge/ChallengeFixture.h"
#include "screens/shell/QueuePopup.h"

#include <gmock/gmock.h>

namespace virelle::test {
namespace {

using ::testing::ElementsAre;

constexpr char claim[] = "CLAIM REWARD";

class ChallengeSceneTest : public ChallengeFixture {
protected:
    std::vector<std::string> effectsHeard() {
        std::vector<std::string> names;
        for (const LogEvent& event : log("effect"))
            names.push_back(Path(event.path).stem());
        return names;
    }

    // Checks for leftovers as well as the scene change: an object or transition that outlives the
    // scene would show up here.
    void leaveAndExpectNothingLeft() {
        back();
        EXPECT_EQ(look().scene, blankScene);
        EXPECT_TRUE(look().objects.empty());
        EXPECT_EQ(transitions().runningCount(), 0U);
    }
};

TEST_F(ChallengeSceneTest, TodaysViewCountsDownAndIsRefreshedInTheBackground) {
    serveToday({});
    startOnline();
    openChallengeAndWait();
    EXPECT_TRUE(sees("Today's challenge"));
    EXPECT_TRUE(sees("No scores yet. Be the first!"));
    EXPECT_TRUE(seesRow("Completed song", "200 EXP"));
    waitFor("11:59:50");
    back();

    // The app keeps running between the visits, so this one shows whether new replies replace the
    // standings already loaded. The empty name has to appear as a placeholder text.
    serveToday({{700, profileOf("")}}, "twinkle_twinkle.rmid");
    openChallengeAndWait();
    EXPECT_TRUE(seesRow("cannot retrieve user", "700"));
    EXPECT_FALSE(sees("Ode to Joy")) << "the song shown is the one that CHALLENGE plays";
    back();

    // With the connection cut, the 700 from the visit before must remain and no error popup may
    // appear.
    server.on("/parse/classes/ChallengeSong", {.fault = LoopbackServer::Fault::HangUp});
    openChallengeAndWait();
    EXPECT_TRUE(sees("700"));
    EXPECT_EQ(topPopup(), "");
}

TEST_F(ChallengeSceneTest, TheListScrollsToTheOwnRowEvenBeyondTheHundred) {
    Records records = rivals(100);
    // A long name and two in other scripts stand near the end of the list, where it scrolls to
    // when the own row comes last.
    records[97].user.displayName = "Bartholomew Featherstonehaugh the Younger";
    records[98].user.displayName = "山田 太郎";
    records[99].user.displayName = "ليلى عبد الرحمن";
    serveToday(records);
    server.on("/parse/functions/getChallengeRecordByUser",
              {.body = R"({"result": {"scoreViolin": 77}})"});
    startOnline();
    openChallengeAndWait();
    // Ann is in none of the hundred records, so her 77 comes from the separate request for the
    // player's own record, and her place reads only as beyond 100.
    EXPECT_TRUE(seesRow("100+ ", "Ann"));
    EXPECT_TRUE(seesRow("Ann", "77"));
    back();

    // Index 49 is the fiftieth place; now that she is listed, the row carries a real number.
    records[49].user = account;
    serveToday(records);
    openChallengeAndWait();
    EXPECT_TRUE(seesRow("50", "Ann"));
}

TEST_F(ChallengeSceneTest, AClaimPoursIntoTheRingAndTurnsThePageToToday) {
    serveYesterday({{950, profileOf("Ben")}, {900, account}});
    startOnline();
    openChallengeAndWait();
    // Leaving without claiming must not use up the reward, so the second visit still shows
    // yesterday.
    back();
    openChallengeAndWait();
    EXPECT_TRUE(sees("Yesterday's challenge"));
    EXPECT_TRUE(sees("Jingle Bells"));
    EXPECT_TRUE(seesRow("500 EXP", claim));
    EXPECT_TRUE(seesRow("Ben", "950"));

    // The second tap lands while the first claim is under way. Second place is worth 500, so a
    // total of 1000 at the end would mean that both taps counted.
    tap(claim);
    tap(claim);
    waitFor("0 EXP");
    waitFor("CHALLENGE");
    wait(settleTime);
    EXPECT_TRUE(sees("Ode to Joy"));
    EXPECT_TRUE(seesRow("Player 1", "2000"));
    EXPECT_TRUE(seesRow("2nd place", "500 EXP"));
    EXPECT_EQ(exp(), 500);
}

TEST_F(ChallengeSceneTest, AClaimCountsOnceWheneverThePlayerLeaves) {
    serveYesterday({{900, account}});
    startOnline();
    // Leaves at 16 moments, from 100 ms to 6850 ms after the tap, to cover the stages of the
    // animation.
    for (Milliseconds stay = 100ms; stay < 7s; stay += 450ms) {
        SCOPED_TRACE(stay.count());
        // Puts back the account as it was before the claim, so each round expects exactly 1000 and
        // not a growing sum.
        services().online.user.userData = account;
        openChallengeAndWait();
        tap(claim, stay);
        leaveAndExpectNothingLeft();
        EXPECT_EQ(exp(), 1000);
    }
}

TEST_F(ChallengeSceneTest, ASignedOutPlayerGetsTheRewardForCompletingOnce) {
    account = {};
    serveYesterday(rivals(2));
    startOnline();
    openChallengeAndWait();
    // The restart follows only 100 ms after the tap, so the claim must already be stored by then.
    // Without an account there is no place in the standings, which leaves the 200 for completing.
    tap(claim, 100ms);
    restart();
    openChallengeAndWait();
    EXPECT_FALSE(sees(claim));
    EXPECT_EQ(exp(), 200);

    tap("CHALLENGE");
    tap("No");
    EXPECT_EQ(look().scene, challengeScene);
    EXPECT_EQ(topPopup(), "");
}

TEST_F(ChallengeSceneTest, WithoutTodaysSongTheRewardIsKeptForLater) {
    // The song cannot be found, so there is no page for today to turn to. The claim then pays
    // nothing, and the next visit must offer the same 1000 again.
    serveToday(rivals(1), "not_in_the_catalogue.rmid");
    serveYesterday({{900, account}});
    startOnline();
    openChallengeAndWait();
    tap(claim);
    leaveAndExpectNothingLeft();
    EXPECT_EQ(exp(), 0);
    openChallengeAndWait();
    EXPECT_TRUE(seesRow("1000 EXP", claim));
}

TEST_F(ChallengeSceneTest, ARunShowsScoreAndLevelThenOvertakesTheLeader) {
    serveToday({{1000, profileOf("Ben")}, {900, account}});
    startOnline();
    // The run's 1200 beats Ben's 1000, while the list still starts from Ann's old 900. The checks
    // follow the order of the show: score and experience, the new level, the overtaking, and the
    // new numbers last.
    openResult({.score = 1200, .star = 2.5, .rewardExp = 125});
    waitFor("1200");
    waitFor("EXP +125");
    wait(2400ms);
    EXPECT_EQ(look().all("2").size(), 2U) << "the new level, and the second place";
    EXPECT_TRUE(seesRow("Ann", "900"));
    waitUntil([this] { return boxOf("Ann").top < boxOf("Ben").top; });
    EXPECT_TRUE(seesRow("Ann", "1200"));
    EXPECT_FALSE(seesRow("1", "Ann")) << "the rows swap before they are numbered anew";

    waitFor("CHALLENGE");
    EXPECT_TRUE(seesRow("1", "Ann"));
    EXPECT_TRUE(seesRow("2", "Ben"));
    // Two and a half stars sound the star effect twice, and the level-up comes after them.
    EXPECT_THAT(effectsHeard(), ElementsAre("star_gain", "star_gain", "level_up"));
    EXPECT_EQ(exp(), 125);
}

TEST_F(ChallengeSceneTest, ARunCountsOnceWheneverThePlayerLeaves) {
    serveToday({{1000, profileOf("Ben")}, {900, account}});
    startOnline();
    int expected = 0;
    // 19 rounds, leaving after 0 to 11700 ms. Unlike in the claim test the account is not put
    // back, so the expected total grows by 150 a round.
    for (Milliseconds stay = 0ms; stay < 12s; stay += 650ms) {
        SCOPED_TRACE(stay.count());
        openResult({.score = 1200, .star = 3, .rewardExp = 150});
        wait(stay);
        leaveAndExpectNothingLeft();
        EXPECT_EQ(exp(), expected += 150);
    }
    // No wait stands before the restart, so the experience must have been stored when the result
    // opened.
    openResult({.rewardExp = 10});
    restart();
    EXPECT_EQ(exp(), expected + 10);
}

TEST_F(ChallengeSceneTest, UnansweredRequestsHoldUpNeitherTheExperienceNorTheWayBack) {
    startOnline();
    // Stalled only after the start, which needs answers of its own to load the standings.
    for (const char* path : {"/parse/classes/ChallengeSong", "/parse/functions/updateUserExp"})
        server.on(path, {.fault = LoopbackServer::Fault::Stall});
    openResult({.score = 1200, .rewardExp = 75});
    waitFor("1200");
    leaveAndExpectNothingLeft();
    EXPECT_EQ(exp(), 75);
}

TEST_F(ChallengeSceneTest, ScrollingTheOwnRowAwayDoesNotStallTheShow) {
    Records records = rivals(30);
    // Index 1 holds 1990 points. Once that text has gone, the own row has its new score and the
    // drag pushes it out of view; the show must still reach its end and bring the row back.
    records[1].user = account;
    serveToday(records);
    startOnline();
    openResult({.score = 3000, .rewardExp = 10});
    waitFor("1990");
    waitUntil([this] { return !sees("1990"); }, 15s);
    drag({1000, 650}, {1000, 150}, 100ms);
    waitFor("CHALLENGE");
    EXPECT_TRUE(seesRow("1", "Ann"));
}

TEST_F(ChallengeSceneTest, ARunThatEndsAfterMidnightIsNotListedInTheNextChallenge) {
    startOnline();
    // Setting the start of the loaded standings back by a day has the effect of midnight passing
    // during the run, without moving the clock. The experience still counts, though the run is not
    // listed.
    services().online.challenge.nowChallengeHighScore->startTime -= day;
    openResult({.score = 0, .rewardExp = 10});
    waitFor("CHALLENGE");
    EXPECT_FALSE(sees("Ann"));
    EXPECT_EQ(exp(), 10);
}

TEST_F(ChallengeSceneTest, TheLevelUpWaitsForTheFunModeEvenWhenThePlayerLeavesEarly) {
    startOnline({.scene = "PlayFun"});
    back();
    openResult({.score = 500, .rewardExp = 150});
    // Leaves before the show is over; the popup for the new level must then appear over the scene
    // below.
    back(1200ms);
    EXPECT_EQ(topPopup(), "NewSongUnlock");
    log();
    tap("Play");
    EXPECT_EQ(topPopup(), "");
    EXPECT_THAT(log("analytics"), Contains(testing::Field(&LogEvent::name, "Select Song")));
}

TEST_F(ChallengeSceneTest, StartingTheSongTakesOnlyItsOwnLevelUpOutOfTheQueue) {
    startOnline();
    QueuePopup& queue = services().queuePopup;
    // This entry does nothing and stays in the queue, standing for one that another part of the
    // app put there. If removing it at the end empties the queue, the run's own level-up was taken
    // out and nothing else.
    const auto earlier = queue.insert([] {});
    openResult({.score = 0, .rewardExp = 150});
    waitFor("CHALLENGE");
    wait(settleTime);
    tap("CHALLENGE", 1s);
    EXPECT_EQ(look().scene, "PlayFun");
    EXPECT_EQ(topPopup(), "");
    EXPECT_FALSE(queue.isEmpty());
    queue.remove(earlier);
    EXPECT_TRUE(queue.isEmpty());
}

} // namespace
} // namespace virelle::test
