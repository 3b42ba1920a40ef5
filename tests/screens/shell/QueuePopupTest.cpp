/*
 * Tests the queue that holds popups back until a main scene is free, and the bookkeeping that
 * keeps each from returning too soon. A loopback server answers the version and challenge checks,
 * so its answers must be set before the launch or resume that asks for them. Markers, queued
 * callbacks that only count, show when the queue has moved on. The tests push date forward to
 * cross the one-day limit.
 */
#include "screens/shell/QueuePopup.h"

#include "ShellFixture.h"
#include "core/RuntimeState.h"
#include "core/store/LocalStore.h"
#include "engine/Runtime.h"
#include "engine/audio/OfflineAudioOutput.h"
#include "engine/io/Files.h"
#include "engine/scene/SceneAdapter.h"
#include "support/Listening.h"
#include "support/LoopbackServer.h"
#include "support/TestCore.h"

#include <gmock/gmock.h>
#include <nlohmann/json.hpp>

namespace virelle::test {
namespace {

using ::testing::ElementsAre;

constexpr char versionsPath[] = "/functions/checkNewVersions";
constexpr char storePage[] = "https://example.org/store";
constexpr EpochMilliseconds day = 86'400'000;

class QueuePopupTest : public ShellTest {
protected:
    QueuePopupTest() {
        // The version code comes once as a number and once as a string, and the second entry has
        // no change log; both must be shown.
        server.on(versionsPath,
                  {.body = R"({"result": [{"versionCode": 2, "changeLogs": "More songs"},
                                                        {"versionCode": "3"}]})"});
    }

    // The wait lets the server's answers arrive. On the default blank scene popups are queued but
    // not shown, which lets tests count or change them first.
    void startOnline(const std::string& scene = blankScene) {
        startIn(scene, [this](AppOptions& options) {
            options.platform.deployment.backend = {.url = server.url(), .applicationId = "app"};
            options.platform.deployment.links.storePage = storePage;
        });
        wait(settleTime);
    }

    void enter(const std::string& scene) {
        scenes().openScene(scene);
        wait(settleTime);
    }

    void queueMarker() {
        services().queuePopup.insert([this] { ++markersShown; });
    }

    void offerAChallenge() {
        const Json challenge{{"songId", "ode_to_joy.rmid"}, {"startedTime", date}};
        server.on("/functions/getChallengeSong", {.body = Json{{"result", challenge}}.dump()});
    }

    void resume() {
        driver().system(SystemEvent::ApplicationSuspend);
        driver().system(SystemEvent::ApplicationResume);
    }

    // Empties the queue without showing anything and returns how many popups it held.
    std::size_t takeQueued() {
        std::size_t count = 0;
        for (; !services().queuePopup.isEmpty(); ++count)
            services().queuePopup.removeFirst();
        return count;
    }

    LoopbackServer server;
    int markersShown = 0;
};

TEST_F(QueuePopupTest, WaitsForTheTutorialAMainSceneAndAFreeScreen) {
    start();
    queueMarker();
    queueMarker();
    // From here to the check for 0, each visit leaves a condition unmet. The tutorials are still
    // pending on this one.
    enter(sceneNames::selectMode);
    skipTutorials(settings());
    enter(sceneNames::playWithChords);
    enter(sceneNames::playFun);
    ASSERT_EQ(topPopup(), "Songbook");
    scenes().openScene(sceneNames::selectMode);
    // A locked back key also holds the queue back, even on a main scene.
    scenes().currentScene()->lockBack = true;
    wait(settleTime);
    scenes().openScene(sceneNames::selectMode);
    // Leaves after 100 ms, sooner than the queue needs to act, so nothing may follow onto the next
    // scene.
    wait(100ms);
    scenes().openScene(blankScene, {.effect = SceneEffect::Fade});
    wait(settleTime);
    EXPECT_EQ(markersShown, 0);

    scenes().openScene(sceneNames::selectMode);
    // At 190 ms the marker is still held back. Later exactly one of the two queued markers has
    // run, as a visit takes one entry from the queue.
    wait(190ms);
    EXPECT_EQ(markersShown, 0);
    wait(settleTime);
    EXPECT_EQ(markersShown, 1);
}

TEST_F(QueuePopupTest, PutOffTheUpdateNoticeGivesWayToTheNextAndReturnsAfterADay) {
    startOnline(sceneNames::selectMode);
    EXPECT_TRUE(sees("Version 2") && sees("More songs") && sees("Version 3"));
    queueMarker();
    tap("Remind me later");
    EXPECT_EQ(markersShown, 1);

    // One minute short of a day the notice stays away; the 120,000 ms added below bring it to one
    // minute past, when it is due again.
    date += day - 60'000;
    startOnline(sceneNames::selectMode);
    EXPECT_EQ(topPopup(), "");
    date += 120'000;
    startOnline(sceneNames::selectMode);
    EXPECT_EQ(topPopup(), "CheckUpdatePopup");
    queueMarker();
    // The back key counts as putting off, so the next entry follows just as after the button.
    back();
    EXPECT_EQ(topPopup(), "");
    EXPECT_EQ(markersShown, 1);
}

TEST_F(QueuePopupTest, SkippingAVersionIsForGood) {
    startOnline(sceneNames::selectMode);
    tap("Skip this version");
    date += 400 * day;
    startOnline(sceneNames::selectMode);
    EXPECT_EQ(topPopup(), "");
}

TEST_F(QueuePopupTest, UpdateNowOpensTheStoreAndKeepsTheSound) {
    startOnline(sceneNames::selectMode);
    queueMarker();
    tap("Update now");
    EXPECT_THAT(openedUrls(), ElementsAre(storePage));
    EXPECT_EQ(topPopup(), "");
    // The player has gone to the store, so the queue does not go on to the next entry, unlike
    // after putting off.
    EXPECT_EQ(markersShown, 0);
    wait(2s);
    EXPECT_GT(listen(dynamic_cast<OfflineAudioOutput&>(*services().platform.audio), 1s).peak(),
              -40);
}

TEST_F(QueuePopupTest, OverlappingChecksQueueEachPopupOnceADay) {
    startOnline();
    // Drops what the launch itself queued, so that only the checks after the resume are counted.
    takeQueued();
    driver().system(SystemEvent::ApplicationSuspend);
    offerAChallenge();
    // Removes the record of what was shown, which makes both popups due again.
    std::filesystem::remove(documents() / "ShowPopup");
    driver().system(SystemEvent::ApplicationResume);
    // A second resume follows before the first one's answers are in. The queue must hold the
    // update notice and the invitation once each, 2 and not 4.
    resume();
    wait(settleTime);
    EXPECT_EQ(takeQueued(), 2U);

    startOnline();
    EXPECT_EQ(takeQueued(), 0U);
}

TEST_F(QueuePopupTest, TheInvitationIsDroppedOnceTheChallengeWasOpenedThatDay) {
    // The failing version check keeps the update notice out of the queue, leaving only the
    // invitation.
    server.on(versionsPath, {.status = 500});
    const Owner listener;
    int invitations = 0;
    for (const bool wasOpened : {true, false}) {
        date += day;
        offerAChallenge();
        startOnline();
        services().queuePopup.showInvitation.connect(listener, [&] { ++invitations; });
        // Set after the invitation was queued and before the main scene is entered, so the
        // decision must fall when it is about to be shown.
        if (wasOpened)
            services().core.state.showChallengeScene = settings().dayShowPopupDailySong;
        enter(sceneNames::selectMode);
        EXPECT_EQ(invitations, wasOpened ? 0 : 1);
    }
}

TEST(PopupBookkeepingTest, ReadsAnyFileAndALateAnswerLeavesASkipAlone) {
    TestCore world;
    const Calendar calendar([] { return 100'000'000; });
    const Path file = world.platform.folders.documents / "ShowPopup";
    PopupBookkeeping book(world.core.store, calendar);
    // The clock stands at 100,000 s and a day has 86,400, so a time of 13600 is exactly one day
    // old and still blocked, while 13599 is due. Content that is no object counts as no record, a
    // time that is no number blocks, and disabled blocks whatever the time.
    const std::pair<const char*, bool> cases[] = {
        {"not JSON", true},
        {"[1, 2]", true},
        {R"({"checkUpdate": {"time": 13600}})", false},
        {R"({"checkUpdate": {"time": 13599}})", true},
        {R"({"checkUpdate": {"time": "never"}})", false},
        {R"({"checkUpdate": {"time": 0, "disabled": true}, "other": 7})", false},
    };
    for (const auto& [text, isDue] : cases) {
        world.core.store.writeContent(text, "ShowPopup");
        book.load();
        EXPECT_EQ(book.isOutOfPopupBlockTime("checkUpdate"), isDue) << text;
        book.recordUpdateCheck();
        EXPECT_FALSE(book.isOutOfPopupBlockTime("checkUpdate")) << text;
    }
    // The last case is still loaded. Recording a check after the skip must keep disabled, and the
    // unrelated entry must survive the rewrite.
    book.disableUpdateCheck();
    book.recordUpdateCheck();
    EXPECT_EQ(readFile(file),
              R"({"checkUpdate":{"deltaTime":86400,"disabled":true,"time":100000},"other":7})");
}

} // namespace
} // namespace virelle::test
