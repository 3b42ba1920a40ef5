/*
 * Checks that analytics events outlive both a failing server and the uploader that queued them,
 * and that without an address nothing is sent. The first uploader ends with its block, and a
 * second one on the same platform picks up the queue.
 */
#include "plugins/analytics/AnalyticsUploader.h"

#include "plugins/analytics/AnalyticsClient.h"
#include "support/Browser.h"
#include "support/LoopbackServer.h"
#include "support/TestPlatform.h"

#include <gmock/gmock.h>

namespace virelle::test {
namespace {

TEST(AnalyticsUploader, KeepsTheNewestEventsAcrossRunsUntilTheServerIsBack) {
    LoopbackServer server;
    TestPlatform platform([&](PlatformOptions& options) {
        options.deployment.analytics = {server.url(), "tracking"};
    });
    Analytics analytics;
    AnalyticsClient client(analytics);
    {
        server.on("/", {.status = 503});
        const AnalyticsUploader uploader(platform, analytics);
        for (int number = 1; number <= 300; ++number)
            client.logEvent("Play", "Song", std::to_string(number));
        platform.finishRequests();
    }
    server.on("/", {});
    const AnalyticsUploader uploader(platform, analytics);
    client.logScreenView("Play & Fun");
    platform.finishRequests();

    const auto hits = server.requests();
    // The extra request is the one attempt that met the 503.
    ASSERT_EQ(hits.size(), 1 + AnalyticsUploader::queueLimit);
    // After 300 events and a screen view the oldest are gone: events 102 to 300 are 199 hits, and
    // the screen view makes 200, the limit.
    EXPECT_EQ(queryValue(hits[1].body, "el"), "102");
    EXPECT_EQ(queryValue(hits.back().body, "cd"), "Play & Fun");
    EXPECT_EQ(queryValue(hits.back().body, "tid"), "tracking");
    // Once everything is delivered, no queue file may stay behind.
    EXPECT_THAT(listFolder(platform.folders.documents), ::testing::IsEmpty());
}

TEST(AnalyticsUploader, SendsNothingWithoutAnAddress) {
    TestPlatform platform;
    Analytics analytics;
    const AnalyticsUploader uploader(platform, analytics);
    AnalyticsClient(analytics).logSessionStart();
    EXPECT_TRUE(platform.network.isIdle());
}

} // namespace
} // namespace virelle::test
