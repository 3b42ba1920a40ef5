/*
 * Checks that experience, song records and challenge claims survive on the device and end up in
 * agreement with the backend. Progress is changed through `cloud`, and the results are read from
 * the requests sent and from stored(), which loads the saved record afresh. keepTotal() stands for
 * a backend that does its own adding, so differences between its total and the device's can be
 * followed. The last two tests look at the disk itself: one watches the file moves of a claim, the
 * other kills a playing process again and again.
 */
#include "core/score/MaxScores.h"
#include "core/store/LocalStore.h"
#include "online/OnlineFixture.h"

#include <sys/inotify.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>

namespace virelle::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

struct ProgressTest : OnlineTest {
    /// Scripts a backend that adds what it is sent to this total.
    void keepTotal(int total) {
        // The handler owns its copy of the total and changes it from call to call; calling
        // keepTotal() again starts over from the new number.
        server.handle("/parse/functions/updateUserExp", [total](const auto& request) mutable {
            total += Json::parse(request.body).at("amount").template get<int>();
            return LoopbackServer::Reply{.body = Json{{"result", {{"exp", total}}}}.dump()};
        });
    }

    std::vector<int> amountsSent() const {
        std::vector<int> amounts;
        for (const Json& call : calls("updateUserExp"))
            amounts.push_back(call.at("amount"));
        return amounts;
    }
};

TEST_F(ProgressTest, SignedOutProgressStaysOnTheDevice) {
    std::vector<bool> errors;
    cloud.updateExp(150, *this, [&](bool isError) { errors.push_back(isError); });
    // Checked before settle(): while signed out there is no reply to wait for, so the callback has
    // already run.
    EXPECT_THAT(errors, ElementsAre(false));
    cloud.updateSongRecord({"a.rmid", Instrument::Viola, 80, 1});
    cloud.updateScoreToDailyChallenge(1, 80);
    cloud.setChallengeRewardClaimedTime(1, "a.rmid");
    settle();

    User loaded = stored();
    EXPECT_EQ(loaded.getExp(), 150);
    EXPECT_EQ(loaded.getSongScore("a.rmid", Instrument::Viola).score, 80);
    EXPECT_FALSE(loaded.hasViolinScore("a.rmid"));
    // A claim made for time 1 blocks the challenge that started at 1, but not a later one of the
    // same song.
    EXPECT_FALSE(loaded.canClaimChallengeSongReward(ChallengeStandings{{}, "a.rmid", 1}));
    EXPECT_TRUE(loaded.canClaimChallengeSongReward(ChallengeStandings{{}, "a.rmid", 2}));
    EXPECT_THAT(server.requests(), IsEmpty());
}

TEST_F(ProgressTest, ExperienceGainedOfflineFollowsAsOneDifference) {
    signIn();
    user.userData.exp = 500;
    keepTotal(200);
    int replies = 0;
    cloud.updateExp(150, *this, [&](bool) { ++replies; });
    settle();
    // The device goes from 500 to 650 while the server goes from 200 to 350. The gap of 300 is
    // sent as a second amount, after which both stand at 650.
    EXPECT_THAT(amountsSent(), ElementsAre(150, 300));
    EXPECT_EQ(stored().getExp(), 650);
    EXPECT_EQ(replies, 2);
}

TEST_F(ProgressTest, OverlappingGainsCountOnce) {
    signIn();
    for (const int serverTotal : {500, 900}) {
        user.userData.exp = 500;
        keepTotal(serverTotal);
        cloud.updateExp(150);
        // Sent while the first gain is unanswered. With a server total of 500, the first reply
        // says 650 and the device holds 700; the missing 50 is already on its way and must not be
        // sent again. With 900 the device has to take over the higher total and end at 1100.
        cloud.updateExp(50);
        settle();
        EXPECT_EQ(stored().getExp(), serverTotal + 200);
    }
    EXPECT_THAT(amountsSent(), ElementsAre(150, 50, 150, 50));
}

TEST_F(ProgressTest, ResendingStopsWhenTheServersTotalDoesNotAdvance) {
    signIn();
    // The server always says 10. After 100 is sent, 90 seem to be missing and are sent once; the
    // same total again ends the resending, which would otherwise go on for ever.
    answer("updateUserExp", {{"exp", 10}});
    cloud.updateExp(100);
    settle();
    // A reply without a total gives nothing to compare with, so 25 is sent once and the device
    // keeps its 125.
    answer("updateUserExp", Json::object());
    cloud.updateExp(25);
    settle();
    EXPECT_THAT(amountsSent(), ElementsAre(100, 90, 25));
    EXPECT_EQ(user.getExp(), 125);
}

TEST_F(ProgressTest, AReplyForAnotherAccountIsIgnored) {
    signIn();
    keepTotal(5000);
    cloud.updateExp(10);
    // The account changes while the request is under way, so the reply's total of 5010 belongs to
    // "me" and must not reach this user.
    user.userData.uid = "other";
    settle();
    EXPECT_EQ(user.getExp(), 10);
}

TEST_F(ProgressTest, OnlyANewBestIsKeptAndReported) {
    signIn();
    // Equal and lower scores are neither kept nor sent, so only the first 100 is reported, with
    // 100 / 40 = 2.5 stars.
    for (const int score : {100, 100, 90})
        cloud.updateSongRecord({"a.rmid", Instrument::Cello, score, score / 40.0});
    settle();
    EXPECT_THAT(calls("updateSongRecord"), ElementsAre(Json::parse(R"({
        "score": 100, "star": 2.5, "songId": "a.rmid", "scoreType": "scoreCello",
        "user": {"__type": "Pointer", "className": "_User", "objectId": "me"}})")));
    EXPECT_EQ(stored().userRank.at("a.rmid").records.at(0).score, 100);
}

TEST_F(ProgressTest, AMissingStarComesFromTheEntrysOwnInstrument) {
    // The two maxima differ widely on purpose: 95 is nearly all of the viola's 100 but under a
    // tenth of the violin's 1000. Three stars therefore prove that the viola's was used, although
    // the new score of 10 is no best.
    core.store.saveData({{"a.rmid", {{"scoreViolin", 1000}, {"scoreViola", 100}}}}, "Score.data");
    core.maxScores.loadScoreData();
    user.playedSongs["a.rmid"].viola = {95, std::nullopt};
    cloud.updateSongRecord({"a.rmid", Instrument::Viola, 10, 0});
    EXPECT_EQ(stored().playedSongs["a.rmid"].viola, (SongScore{95, 3}));
}

TEST_F(ProgressTest, TheSyncKeepsTheBetterOfEverything) {
    signIn();
    user.userData.countryCode = "FR";
    cloud.setChallengeRewardClaimedTime(2000, "later.rmid");
    user.playedSongs["a.rmid"].violin = {50, 1};
    user.playedSongs["a.rmid"].viola = {70, 2};
    user.playedSongs["local.rmid"].violin = {10, 0};
    keepTotal(900);
    // Scores may arrive as text or as numbers. The server's violin 60 beats the local 50, the
    // local viola 70 beats the server's 5, and the later claim time of 2000 beats 1000.
    answer("getAllUserInfo", Json::parse(R"({
        "user": {"exp": 900, "displayName": "Ann", "timeRewarded": 1000, "songIdRewarded": "a"},
        "records": [{"songId": "a.rmid", "scoreViolin": "60", "starViolin": "1.5", "scoreViola": 5}]
    })"));
    bool isSynced = false;
    cloud.getAllUserInfo(*this, [&] { isSynced = true; });
    settle();

    User loaded = stored();
    EXPECT_TRUE(isSynced);
    EXPECT_EQ(loaded.getExp(), 900);
    EXPECT_THAT(amountsSent(), ElementsAre(0));
    EXPECT_FALSE(loaded.userRank.empty()) << "the level rose";
    EXPECT_EQ(loaded.userData.displayName, "Ann");
    EXPECT_EQ(loaded.userData.countryCode, "FR") << "the location is not known yet";
    EXPECT_EQ(loaded.userData.timeRewarded, 2000);
    EXPECT_EQ(loaded.playedSongs["a.rmid"].violin, (SongScore{60, 1.5}));
    // Only the viola score is sent back; the song that the reply does not list is not.
    const auto sent = calls("updateSongRecord");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0]["scoreType"], "scoreViola");
    EXPECT_EQ(sent[0]["score"], 70);
}

TEST_F(ProgressTest, AClaimAndItsRewardReachTheDiskInOneWrite) {
    // Non-blocking, so that without any event the read below fails at once and does not hang.
    const int watch = inotify_init1(IN_NONBLOCK);
    // Equal events in a row are merged; that a temporary file moved away keeps them apart.
    inotify_add_watch(watch, core.platform.folders.documents.c_str(), IN_MOVE);
    cloud.claimChallengeReward(1, "a.rmid", 200);
    std::string events(4096, '\0');
    ASSERT_GT(read(watch, events.data(), events.size()), 0);
    close(watch);

    // inotify ends names with a null character, so including it keeps longer names with the same
    // beginning from matching. Equal first and last positions mean that the name does not occur
    // twice.
    const std::string target = std::string("User.data") + '\0';
    EXPECT_EQ(events.find(target), events.rfind(target));
    EXPECT_EQ(stored().getExp(), 200);
    EXPECT_FALSE(stored().canClaimChallengeSongReward(ChallengeStandings{{}, "a.rmid", 1}));
}

/// The n-th play of the test below: its record and its experience.
std::pair<SongResult, int> nthPlay(int n) {
    // Play 0 gives "a.rmid" 100 points and 10 experience, play 4 gives "b.rmid" 104 points and 10
    // + 4 * 5 = 30. Scores rise with n, so every play is a new best and the latest play of a song
    // holds its record.
    return {{n % 3 == 0 ? "a.rmid" : "b.rmid", Instrument::Violin, 100 + n, 1}, 10 + n % 7 * 5};
}

TEST_F(ProgressTest, KilledAtAnyMomentEachFinishedPlayIsGrantedOnce) {
    int granted = 0;
    int completedAtStart = 0;
    for (int round = 0; round < 300; ++round) {
        int channel[2];
        ASSERT_EQ(::pipe(channel), 0);
        const pid_t player = ::fork();
        ASSERT_GE(player, 0);
        if (player == 0) {
            ::close(channel[0]);
            // The parent never plays, so its copy of the user is out of date; the child has to
            // continue from what earlier rounds left on the disk.
            user.load();
            // Tells the parent that loading is over. Counted as n + 1 it gives 0, which never
            // raises the number of reported plays.
            const int ready = -1;
            ::write(channel[1], &ready, sizeof ready);
            // Runs until it is killed and so never returns into the test framework's copy in this
            // process.
            for (int n = granted;; ++n) {
                const auto [record, exp] = nthPlay(n);
                cloud.grantPlay(record, exp);
                ::write(channel[1], &n, sizeof n);
            }
        }
        ::close(channel[1]);
        // Counts finished plays: a report of play n means that n + 1 are done, because plays run
        // in order from 0.
        int reported = granted;
        // Some plays go through whole, and then the kill falls anywhere in the next one's writes.
        for (int news = core.platform.random.integer(0, 2), n = 0;
             news >= 0 && ::read(channel[0], &n, sizeof n) == sizeof n; --news)
            reported = std::max(reported, n + 1);
        ::usleep(static_cast<useconds_t>(core.platform.random.integer(0, 3000)));
        ::kill(player, SIGKILL);
        ::waitpid(player, nullptr, 0);
        // Collects reports written before the kill but not yet read. The loop ends because both
        // write ends are closed by now, the parent's own above and the player's by its death; an
        // open one would make read() wait for ever.
        for (int n = 0; ::read(channel[0], &n, sizeof n) == sizeof n;)
            reported = std::max(reported, n + 1);
        ::close(channel[0]);

        // The kill may have come after a play's first write and before the player told of it.
        const User restarted = stored();
        int exp = 0;
        std::map<std::string, int> best;
        for (int n = 0; n < reported; ++n) {
            exp += nthPlay(n).second;
            best[nthPlay(n).first.songId] = nthPlay(n).first.score;
        }
        // The disk may be ahead of the reports by the one play that was under way. It is then
        // counted whole, experience and score together, so a play of which only one part survived
        // fails the checks below.
        if (restarted.getExp() != exp) {
            exp += nthPlay(reported).second;
            best[nthPlay(reported).first.songId] = nthPlay(reported).first.score;
            ++reported;
            ++completedAtStart;
        }
        ASSERT_EQ(restarted.getExp(), exp) << "round " << round << ", " << reported << " plays";
        for (const auto& [songId, score] : best)
            ASSERT_EQ(restarted.getSongScoreBySongId(songId), score) << "round " << round;
        granted = reported;
    }
    // These two make sure that the random kills hit both situations: a play completed after a
    // restart, and plays that finished undisturbed.
    EXPECT_GT(completedAtStart, 0) << "no kill fell inside a play's writes";
    EXPECT_GT(granted, completedAtStart) << "no play got through all of its writes";
}

} // namespace
} // namespace virelle::test
