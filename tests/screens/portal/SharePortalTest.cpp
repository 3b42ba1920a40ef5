/*
 * Drives the song-sharing screen against a loopback server whose in-memory database stands behind
 * it, then checks both what is displayed and what was written back. A test seeds the database,
 * launches the scene with its database and storage addresses pointed at that server, and acts by
 * taps. Signing in writes straight into the running services, so it has to follow the launch. The
 * wait after each tap gives the requests time to reach the database before it is read.
 */
#include "core/Core.h"
#include "core/RuntimeState.h"
#include "core/SceneNames.h"
#include "core/settings/SettingValues.h"
#include "engine/io/Files.h"
#include "engine/io/Folders.h"
#include "online/Online.h"
#include "online/account/User.h"
#include "online/backend/ParseClient.h"
#include "online/backend/Session.h"
#include "screens/community/portal/CommentBarTablet.h"
#include "support/MemoryDatabase.h"
#include "support/ScreenTest.h"

#include <nlohmann/json.hpp>

namespace virelle::test {
namespace {

using ::testing::ElementsAre;

constexpr EpochMilliseconds minute = 60'000;
constexpr EpochMilliseconds hour = 60 * minute;
constexpr EpochMilliseconds day = 24 * hour;

class SharePortalTest : public ScreenTest {
protected:
    void startPortal(ScreenInfo screen) {
        seed();
        launch(screen);
    }

    void seed() {
        // The numbers are chosen for the categories: 41 plays and 12 likes against 1 and 3, so the
        // two songs can be told apart by popularity but both have several likes.
        addSong("evening", "Evening Air", 41, 12, day);
        addSong("waltz", "Little Waltz", 1, 3, 2 * day);
        // In a country other than the device's, and played once only.
        database.put("ShareSong/waltz/countryCode", "FR");
        const auto comment = [&](const std::string& id, const std::string& text,
                                 EpochMilliseconds age) {
            database.put("ShareSong/evening/comment/" + id,
                         {{"uid", "bob"}, {"comment", text}, {"time", date - age}});
        };
        // Neither the order of the ids nor its reverse gives the order by age, which is b, c, a,
        // so a list that merely keeps the stored order fails the test.
        comment("a", "Oldest", 800 * day);
        comment("b", "Freshest", minute);
        comment("c", "Middle", 5 * hour);
        database.put("Users/bob", {{"displayName", "Bob"}});
    }

    void launch(ScreenInfo screen) {
        const Path song = Folders::standard().resources / "songs/ode_to_joy.rmid";
        // The seeded song paths are only names in the records; the bytes of one bundled song are
        // what the storage address answers with.
        server.on("/files/", {.body = readFile(song).value()});
        start({.scene = sceneNames::sharePortal,
               .screen = screen,
               .settings = [](SettingValues& settings) { settings.showTutorialPlayFun = true; },
               .options =
                   [this](AppOptions& options) {
                       // The addresses are set through the options so that they are in place
                       // before the application starts and sends its first request.
                       Deployment& deployment = options.platform.deployment;
                       deployment.database = {.url = server.url("/database/")};
                       deployment.storage.url = server.url("/files/");
                   }});
        // Leaves time for the songs, the comments and the name of the sharer to arrive, since the
        // tests look at the screen right after this.
        wait(1s);
    }

    void addSong(const std::string& id, const std::string& title, int plays, int likes,
                 EpochMilliseconds age) {
        database.put("ShareSong/" + id, {{"songId", id},
                                         {"title", title},
                                         {"songPath", "SharedSongs/" + id + "/song.mid"},
                                         {"revision", 1},
                                         {"uid", "bob"},
                                         {"countryCode", "POPULAR"},
                                         {"playCount", plays},
                                         {"likeCount", likes},
                                         {"updatedAt", date - age},
                                         {"status", "accept"}});
    }

    void signIn() {
        // The session and the user's data are separate, and both are filled in here. The like
        // tests then expect the entry under the key "ann".
        services().online.parseClient.session().start("r:ann");
        UserData& ann = services().online.user.userData;
        ann.uid = "ann";
        ann.providerId = Provider::Google;
        ann.googleId = "g-ann";
        ann.firebaseId = "ann";
    }

    /// The texts on screen among these, from the top.
    std::vector<std::string> fromTheTop(const std::vector<std::string>& texts) const {
        // Pairs sort by their top edge first, and by text where the edges are equal. A text that
        // is not on screen is dropped, so a missing one shows up as a shorter list.
        std::vector<std::pair<double, std::string>> seen;
        for (const std::string& text : texts) {
            if (sees(text))
                seen.emplace_back(boxOf(text).top, text);
        }
        std::ranges::sort(seen);
        std::vector<std::string> order;
        for (const auto& [top, text] : seen)
            order.push_back(text);
        return order;
    }

    // The server has to be declared before the database, which takes a reference to it on
    // construction; the reverse order of destruction also lets the server outlive it.
    LoopbackServer server;
    MemoryDatabase database{server, "/database/"};
};

TEST(CommentAge, CountsMinutesUpToADayAndThenDaysMonthsAndYears) {
    // About 1157 days in milliseconds, so that even the age of 800 days gives a positive time.
    constexpr EpochMilliseconds now = 100'000'000'000;
    // The ages sit on both sides of the limits: 120'000 is still "Just now" and one millisecond
    // more is 2 minutes, while 86'400'000 is still counted as 1440 minutes. A negative age is a
    // comment from the future.
    const std::pair<EpochMilliseconds, const char*> cases[] = {
        {120'000, "Just now"},        {120'001, "2mins ago"},     {3'600'000, "60mins ago"},
        {86'400'000, "1440mins ago"}, {86'400'001, "1 day ago"},  {3 * day, "3 days ago"},
        {31 * day, "1 month ago"},    {800 * day, "2 years ago"}, {-5 * minute, "Just now"},
    };
    for (const auto& [age, text] : cases)
        EXPECT_EQ(CommentBarTablet::getCommentEslapsedTime(now - age, now), text) << age;
}

TEST_F(SharePortalTest, ATabletLikesAndUnlikesASongAndShowsItsCommentsNewestFirst) {
    startPortal(ScreenInfo::tablet());
    EXPECT_TRUE(sees("Shared by Bob"));
    EXPECT_THAT(fromTheTop({"Freshest", "Middle", "Oldest"}),
                ElementsAre("Freshest", "Middle", "Oldest"));
    EXPECT_TRUE(sees("Just now"));
    // Five hours stay below the limit of one day, so they are counted as 5 * 60 minutes.
    EXPECT_TRUE(sees("300mins ago"));
    EXPECT_TRUE(sees("2 years ago"));

    signIn();
    tap(boxOf("LIKE").center(), 1s);
    EXPECT_TRUE(sees("UNLIKE"));
    EXPECT_TRUE(sees("13"));
    EXPECT_EQ(database.get("ShareSong/evening/likeCount"), 13);
    EXPECT_EQ(database.get("ShareSong/evening/userLike/ann"), true);

    tap("UNLIKE", 1s);
    EXPECT_FALSE(sees("UNLIKE"));
    EXPECT_EQ(database.get("ShareSong/evening/likeCount"), 12);
    // Taking a like back removes the user's entry instead of storing false.
    EXPECT_TRUE(database.get("ShareSong/evening/userLike/ann").is_null());
}

TEST_F(SharePortalTest, ALikeWhileSignedOutAsksForASignInFirst) {
    startPortal(ScreenInfo::tablet());
    tap(boxOf("LIKE").center(), 1s);
    EXPECT_EQ(topPopup(), "PopupLogin");
    EXPECT_TRUE(database.get("ShareSong/evening/userLike").is_null());
}

TEST_F(SharePortalTest, AnEmptyCategoryLeavesThePanelIdle) {
    // Seeding and launching are called separately here because the like counts must be changed
    // before the screen reads them.
    seed();
    database.put("ShareSong/evening/likeCount", 1);
    database.put("ShareSong/waltz/likeCount", 1);
    launch(ScreenInfo::tablet());
    // With a user signed in, a tap that still acted on the previous song would write a like, so
    // the checks below can detect it.
    signIn();
    tap("Top Rate", 1s);
    EXPECT_FALSE(sees("Little Waltz"));
    EXPECT_FALSE(sees("Freshest"));
    tap(boxOf("LIKE").center(), 1s);
    EXPECT_EQ(topPopup(), "");
    EXPECT_TRUE(database.get("ShareSong/evening/userLike").is_null());
}

TEST_F(SharePortalTest, APhoneShowsTheFirstCategoryAndItsTabsChooseAnother) {
    startPortal(ScreenInfo::phone());
    EXPECT_TRUE(sees("Evening Air"));
    EXPECT_FALSE(sees("Little Waltz"));
    EXPECT_FALSE(sees("Comments"));
    tap("TOP RATE", 1s);
    EXPECT_THAT(fromTheTop({"Evening Air", "Little Waltz"}),
                ElementsAre("Evening Air", "Little Waltz"));
}

TEST_F(SharePortalTest, APlayIsHandedToTheFunModeAndCounted) {
    startPortal(ScreenInfo::phone());
    tap(boxOf("PLAY").center(), 3s);
    EXPECT_EQ(look().scene, sceneNames::playFun);
    EXPECT_TRUE(sees("Shared by Bob"));
    // The seeded count of 41 plus this play.
    EXPECT_EQ(database.get("ShareSong/evening/playCount"), 42);
    EXPECT_FALSE(services().core.state.skipSaveSharedSongData);
}

TEST_F(SharePortalTest, AFailedPlayCountStillLetsTheListBeSaved) {
    startPortal(ScreenInfo::phone());
    // Set after the portal has loaded, so that the failure meets the update of the count and not
    // the loading of the list.
    server.on("/database/ShareSong/evening/playCount", {.status = 500});
    tap(boxOf("PLAY").center(), 3s);
    EXPECT_EQ(look().scene, sceneNames::playFun);
    EXPECT_FALSE(services().core.state.skipSaveSharedSongData);
}

} // namespace
} // namespace virelle::test
