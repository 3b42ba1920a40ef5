/*
 * Covers what a launch does behind the splash: how long it stays, which sound font is loaded, what
 * a missing one leads to and how an opening notification changes state and settings. The tests
 * launch with altered options or settings, let simulated time pass, then read the scene, the log
 * or the core. One test follows scenes opened later, whose screen views and back lock are handled
 * on entry.
 */
#include "core/Core.h"
#include "core/RuntimeState.h"
#include "core/settings/ApplicationSettings.h"
#include "engine/Runtime.h"
#include "engine/scene/SceneAdapter.h"
#include "plugins/Plugins.h"
#include "plugins/push/PushNotifications.h"
#include "support/ScreenTest.h"

namespace virelle::test {
namespace {

using namespace ::testing;

class LoadingSceneTest : public ScreenTest {
protected:
    /// The built resources but for one, by links.
    Path resourcesWithout(const std::string& name) {
        // Links every entry except the named one into a temporary folder, so a launch can lack one
        // resource while the real folder stays whole. Call it once per test: a second call would
        // meet the existing links and create_symlink would throw.
        for (const FolderEntry& entry : listFolder(Folders::standard().resources)) {
            if (entry.name != name)
                std::filesystem::create_symlink(entry.path, m_resources / entry.name);
        }
        return m_resources.path();
    }

    TemporaryFolder m_resources;
};

TEST_F(LoadingSceneTest, ShowsTheSplashForOneAndAHalfSecondsAndIgnoresTheBackKey) {
    start();
    quit();
    start({.isFirstLaunch = true});
    EXPECT_EQ(boxOf("splash_logo.png").center(), (Point{640, 360}));
    const Bounds upright = boxOf("splash_loading.png");
    back(125ms);
    // The mark turns, which widens its bounding box; a square turned by 45 degrees, for example,
    // is about 1.41 times as wide.
    EXPECT_GT(boxOf("splash_loading.png").width(), 1.3 * upright.width());

    // Brackets the limit: 125 + 1370 = 1495 ms still shows the splash, and 10 ms more, at 1505 ms,
    // does not.
    wait(1370ms);
    EXPECT_EQ(look().scene, "LoadingScene");
    wait(10ms);
    EXPECT_EQ(look().scene, blankScene);
    EXPECT_EQ(scenes().findScene("LoadingScene"), nullptr);
    EXPECT_THAT(log("loadSoundFont"), ElementsAre(Field(&LogEvent::path, EndsWith("default.sf2"))));
}

TEST_F(LoadingSceneTest, LaterScenesSendScreenViewsAndLoseTheirBackLockOnEntry) {
    start();
    scenes().define("Locked", [] {
        auto scene = std::make_unique<Scene>();
        scene->lockBack = true;
        return scene;
    });
    scenes().openOverlay("Locked");
    wait(100ms);
    EXPECT_FALSE(scenes().overlay()->lockBack);
    scenes().closeOverlay();
    wait(100ms);

    std::vector<AnalyticsValue> views;
    // Events without a name are skipped, since at() would throw on them. Closing the overlay
    // counts as entering the scene below again, hence the second Blank.
    for (const LogEvent& event : log("analytics")) {
        if (event.attributes.contains("name"))
            views.push_back(event.attributes.at("name"));
    }
    EXPECT_EQ(views, (std::vector<AnalyticsValue>{"Blank", "Locked", "Blank"}));
}

TEST_F(LoadingSceneTest, AChosenSoundFontThatIsGoneGivesWayToTheDefault) {
    start({.settings = [&](SettingValues& settings) {
        // The file is never created, so the setting points at nothing.
        settings.soundfontFile = FoundFile{.name = "gone.sf2", .path = storage() / "gone.sf2"};
    }});
    EXPECT_THAT(log("loadSoundFont").back().path, EndsWith("default.sf2"));
}

TEST_F(LoadingSceneTest, WithoutAnySoundFontItApologisesAndEnds) {
    const Path resources = resourcesWithout("default.sf2");
    for (const bool usesBackKey : {false, true}) {
        start({.options = [&](AppOptions& app) { app.platform.folders.resources = resources; },
               .isFirstLaunch = true});
        wait(2s);
        // The app must stay open until the message is answered; OK and the back key then both end
        // it.
        ASSERT_FALSE(driver().hasExited());
        usesBackKey ? back() : tap("OK");
        EXPECT_TRUE(driver().hasExited());
    }
}

TEST_F(LoadingSceneTest, FollowsTheOpeningNotificationWithoutLosingTheSettings) {
    // Launches anew on each call, so read the returned Core before calling again. The JSON is
    // copied into the options callback.
    const auto openedBy = [&](const std::string& json) -> Core& {
        start({.options = [=](AppOptions& app) { app.notification = PushPayload::fromJson(json); },
               .isFirstLaunch = true});
        return services().core;
    };
    // Stores a setting that differs from what the later launches would need to lose; it is read
    // again at the end.
    start({.settings = [](SettingValues& settings) { settings.receiveNotification = false; }});

    EXPECT_FALSE(openedBy(R"({"type":"news"})").state.gotoChallengeScene);
    EXPECT_FALSE(openedBy(R"({"stacked_notifications":[]})").state.gotoChallengeScene);
    // The reward entry is found although another notification comes before it in the stack.
    EXPECT_TRUE(openedBy(R"({"stacked_notifications":[{"type":"news"},
                    {"type":"challenge_reward","actionSelected":"collectReward"}]})")
                    .state.autoCollectChallengeReward);
    // Of the times 5, 9 and 9 the middle entry is expected: it is later than the first, and the
    // equal one after it does not replace it.
    Core& core = openedBy(R"({"stacked_notifications":[
        {"type":"new_challenge","songId":"a.rmid","time":5},
        {"type":"new_challenge","songId":"ode_to_joy.rmid","time":9},
        {"type":"new_challenge","songId":"c.rmid","time":9}]})");
    EXPECT_TRUE(core.state.gotoChallengeScene);
    // Reads the settings back from storage, which shows that the song was saved and not just set
    // in memory. The start time is the current date, not the 9 from the notification.
    core.settings.loadSettings();
    EXPECT_EQ(core.settings.dailySong, "ode_to_joy.rmid");
    EXPECT_EQ(core.settings.dailySongStartedTime, date);
    EXPECT_FALSE(core.settings.receiveNotification);
    EXPECT_FALSE(services().plugins.push.isSubscribed());
}

} // namespace
} // namespace virelle::test
