/*
 * Runs the app's FirebaseBridge against a scripted server and checks storage downloads, uploads
 * and analytics. Pending work goes on in settle, so what a test does between a call and settle
 * happens while the request is still open. A refusal shows in the empty list of server requests as
 * well as in the failed answer or the error text.
 */
#include "online/OnlineFixture.h"
#include "support/Frames.h"
#include "support/Gestures.h"

namespace virelle::test {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

using FirebaseBridgeTest = OnlineTest;

TEST_F(FirebaseBridgeTest, ADownloadOutlivesItsCallerAndEncodesItsPath) {
    // A space, # and ? in the storage path arrive as %20, %23 and %3F, while the slashes stay
    // separators.
    server.on("/storage/SharedSongs/a%20%23b/c%3F.mid", {.body = "MThd..."});
    Scope caller;
    online.firebase.getURLFromStoragePath("SharedSongs/a #b/c?.mid", "c.mid", caller,
                                          [] { FAIL(); });
    EXPECT_TRUE(ui.dialog.indicatorInFocus());
    // The caller ends before the answer comes. Its callback must stay silent, yet the file is
    // written and the indicator goes away.
    caller.reset();
    settle();
    EXPECT_EQ(readFile(platform.folders.documents / "songs/c.mid"), "MThd...");
    EXPECT_FALSE(ui.dialog.indicatorInFocus());
}

TEST_F(FirebaseBridgeTest, NamesFromOutsideNeverLeaveTheirFolders) {
    // The server has an answer ready, so an empty request list shows that the bridge refused the
    // names itself.
    server.on("/", {.body = "MThd"});
    online.firebase.getURLFromStoragePath("Songs/a", "../User.data", *this, [] { FAIL(); });
    online.firebase.getURLFromStoragePath("../parse/users", "a.mid", *this, [] { FAIL(); });
    // The song's own name is plain and only its folder climbs out, so the refusal is due to that
    // folder.
    online.firebase.uploadSong({putFile(platform.root / "a.mid"), "a.mid", "a", "../Songs"}, *this,
                               [](const auto& path) { EXPECT_FALSE(path); });
    settle();
    EXPECT_THAT(server.requests(), IsEmpty());
    EXPECT_TRUE(shows(core.getString(StringKey::MESSAGE_DOWNLOAD_ERROR)));
}

TEST_F(FirebaseBridgeTest, ASongThatStorageLacksCanBeReported) {
    online.firebase.downloadSongBySongId("lost.rmid", Instrument::Cello, *this, [] { FAIL(); });
    settle();
    EXPECT_FALSE(ui.dialog.indicatorInFocus());
    click(boundsOfText(core.getString(StringKey::OPTION_REPORT)).center());
    settle();
    ASSERT_EQ(platform.openedUrls.size(), 1u);
    EXPECT_THAT(percentDecode(platform.openedUrls[0]),
                HasSubstr("This song lost.rmid is not available"));
}

TEST(FirebaseBridge, InASimulatorStorageRefusesAtOnceAndNothingLeaves) {
    OnlineFixture app([](PlatformOptions& options) { options.system.isSimulator = true; });
    app.server.on("/", {.body = "MThd"});
    std::vector<std::string> events;
    app.plugins.analytics.recorded.connect(
        app, [&](const auto& event) { events.push_back(event.name); });
    FirebaseBridge& firebase = app.online.firebase;
    firebase.getConfigDataFromRemoteConfig();
    // Outside a simulator this call records level_up and user_property; here the list of events
    // stays empty.
    firebase.logEvenLevelUp(2);
    firebase.downloadSongBySongId("ode_to_joy.rmid", Instrument::Viola, app, [] { FAIL(); });
    firebase.getURLFromStoragePath("SharedSongs/s/s.mid", "s.mid", app, [] { FAIL(); });
    const Path recording = putFile(app.platform.root / "mine.mid", "MThd");
    int failures = 0;
    const auto expectFailure = [&](const std::optional<std::string>& answer) {
        EXPECT_FALSE(answer);
        ++failures;
    };
    // Each upload answers with no value, which makes two failures. The downloads show the error
    // text instead, and their callbacks never run.
    firebase.uploadSong({recording, "mine.mid", "mine", "mine_me"}, app, expectFailure);
    firebase.uploadSharingPicture(recording, app, expectFailure);
    app.settle();

    EXPECT_EQ(failures, 2);
    EXPECT_FALSE(app.ui.dialog.indicatorInFocus());
    EXPECT_TRUE(app.shows(app.core.getString(StringKey::MESSAGE_DOWNLOAD_ERROR)));
    EXPECT_THAT(app.server.requests(), IsEmpty());
    EXPECT_THAT(events, IsEmpty());
}

TEST_F(FirebaseBridgeTest, ForwardsAnalytics) {
    std::vector<std::string> names;
    plugins.analytics.recorded.connect(*this,
                                       [&](const auto& event) { names.push_back(event.name); });
    // An empty second argument yields no event, so both names below come from the level-up.
    online.firebase.logEventSelectContent("song", "");
    online.firebase.logEvenLevelUp(4);
    EXPECT_THAT(names, ElementsAre("level_up", "user_property"));
}

} // namespace
} // namespace virelle::test
