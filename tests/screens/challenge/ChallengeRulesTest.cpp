/*
 * Tests the rules behind the daily challenge on their own, with no scene running: which reward is
 * due, how a run enters the standings, which lines are listed, what the countdown reads and how a
 * sequence of steps ends. Standings are written as plain lists of scores in which the sign tells
 * whose score it is. One helper turns such a list into records and another turns records back, so
 * that expected results can be compared as short lists of numbers.
 */
#include "screens/community/challenge/ChallengeRules.h"

#include "core/ErrorGuard.h"
#include "core/settings/SettingValues.h"
#include "online/account/User.h"
#include "online/backend/Session.h"
#include "screens/community/challenge/Steps.h"
#include "support/TestCore.h"

#include <gmock/gmock.h>

namespace virelle::test {
namespace {

using ::testing::ElementsAre;

class ChallengeRulesTest : public ::testing::Test, public TestCore {
protected:
    // The uid matches the one that recordsOf gives to negative scores; that match alone makes
    // those records the user's own.
    ChallengeRulesTest() {
        session.start("r:me");
        user.userData = {{.uid = "me", .providerId = Provider::Email}};
    }

    /// A negative score is the player's own.
    static std::vector<ChallengeRecord> recordsOf(const std::vector<int>& scores) {
        std::vector<ChallengeRecord> records;
        // A score of 0 carries no sign, so it can only become a rival's record.
        for (const int score : scores)
            records.push_back({std::abs(score), {.uid = score < 0 ? "me" : "rival"}});
        return records;
    }

    // Reverses recordsOf, so {60, -50} survives the round trip unchanged.
    static std::vector<int> scoresOf(const std::vector<ChallengeRecord>& records) {
        std::vector<int> scores;
        for (const ChallengeRecord& record : records)
            scores.push_back(record.user.uid == "me" ? -record.scoreViolin : record.scoreViolin);
        return scores;
    }

    // Must stay above user, which is constructed from it; members are initialised in the order of
    // their declaration.
    Session session{plugins.credentials};
    User user{core, session};
};

TEST_F(ChallengeRulesTest, APlaceAmongTheThreeBestGoesBeforeTheRewardForCompleting) {
    // A reward is an index: 0 to 2 for the place, 3 for completing. Third place earns 2 although
    // the stored time, 400, differs from the 500 of the standings; fourth place earns 3 with 500
    // and nothing with 400.
    const struct {
        std::vector<int> scores;
        EpochMilliseconds completed;
        std::optional<std::size_t> reward;
    } cases[] = {{{-9, 8}, 500, 0},
                 {{9, 8, -7}, 400, 2},
                 {{9, 8, 7, -6}, 500, 3},
                 {{9}, 500, 3},
                 {{9, 8, 7, -6}, 400, std::nullopt}};
    for (const auto& [scores, completed, reward] : cases) {
        user.userData.completedDailySong["air.rmid"] = completed;
        EXPECT_EQ(earnedReward({recordsOf(scores), "air.rmid", 500}, user), reward)
            << testing::PrintToString(scores);
    }
}

TEST_F(ChallengeRulesTest, ARunReplacesOnlyALowerRecord) {
    // The run scores 50. It goes below a rival's equal 50, which gives place 2. An own 60 stays
    // and still yields its place, 1, whereas an own 50 stays and yields none.
    const struct {
        std::vector<int> before;
        std::vector<int> after;
        std::optional<std::size_t> place;
    } cases[] = {{{}, {-50}, 0},
                 {{60, 50, 40}, {60, 50, -50, 40}, 2},
                 {{45, -40}, {-50, 45}, 0},
                 {{70, -60}, {70, -60}, 1},
                 {{70, -50}, {70, -50}, std::nullopt}};
    for (const auto& [before, after, place] : cases) {
        auto records = recordsOf(before);
        EXPECT_EQ(mergeRun(records, user, 50), place) << testing::PrintToString(before);
        EXPECT_EQ(scoresOf(records), after);
    }
}

TEST_F(ChallengeRulesTest, TheOwnScoreFollowsOnlyAFullHundredThatLacksIt) {
    // The list is cut at 100 lines, and an own score adds one more: 150 rivals give 101 lines with
    // it and 100 without.
    const auto lineCount = [this](std::size_t rivals, std::optional<int> ownScore) {
        return standingsLines(recordsOf(std::vector(rivals, 9)), user, ownScore).size();
    };
    EXPECT_EQ(lineCount(99, 5), 99U);
    EXPECT_EQ(lineCount(100, 5), 101U);
    EXPECT_EQ(lineCount(150, 5), 101U);
    EXPECT_EQ(lineCount(150, std::nullopt), 100U);

    // Here the player holds the hundredth record, so the list ends with that line and no extra one
    // follows.
    std::vector scores(100, 9);
    scores.back() = -5;
    EXPECT_EQ(standingsLines(recordsOf(scores), user, 5).back().place, "100");
}

TEST_F(ChallengeRulesTest, TheCountdownStopsAtZeroAndNeverExceedsADay) {
    // 61 seconds after 1000, 3661 seconds have shrunk to 3600. A full day still reads 24:00:00,
    // but 86465 seconds wrap round to the 65 beyond it.
    EXPECT_EQ(countdownText({3661, 1000}, 1061), "01:00:00");
    EXPECT_EQ(countdownText({3661, 1000}, 1062), "00:59:59");
    EXPECT_EQ(countdownText({3661, 1000}, 9000), "00:00:00");
    EXPECT_EQ(countdownText({86'400, 1000}, 1000), "24:00:00");
    EXPECT_EQ(countdownText({86'465, 1000}, 1000), "00:01:05");
}

TEST_F(ChallengeRulesTest, AStepThatThrowsEndsItsSequenceAndStillReleasesTheLock) {
    std::vector<std::string> events;
    Action finishFirst;
    const Scope scene;
    // The first step keeps its continuation instead of calling it, which holds the sequence open
    // until finishFirst runs. The exception of the third step must not escape from that call, the
    // fourth step must not run, and the closing action must run exactly once.
    runSteps({{"first", [&](const Action& next) { finishFirst = next; }},
              {"second", [](const Action& next) { next(); }},
              {"third", [](const Action&) { throw std::runtime_error("broken"); }},
              {"fourth", [&](const Action&) { events.emplace_back("fourth"); }}},
             core.guard, "Scene", scene, [&] { events.emplace_back("over"); });
    EXPECT_TRUE(events.empty());
    finishFirst();
    EXPECT_THAT(events, ElementsAre("over"));
}

} // namespace
} // namespace virelle::test
