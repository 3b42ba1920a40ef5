/*
 * Checks the two popups whose content comes from the deployment options, the credits and the list
 * of other apps. Each test launches with its own publisher, links or apps, touches an entry and
 * compares the addresses the app asked to open.
 */
#include "ShellFixture.h"

#include <gmock/gmock.h>

namespace virelle::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class PublisherPopupsTest : public ShellTest {
protected:
    void openMoreApps(int count) {
        startIn(sceneNames::selectMode, [count](AppOptions& options) {
            auto& apps = options.platform.deployment.otherApps;
            // Has no store page, so it must be left out of the list. The others are numbered from
            // 1, so openMoreApps(2) adds App 1 and App 2.
            apps.push_back({.name = "Unreleased"});
            for (int app = 1; app <= count; ++app) {
                const std::string id = std::to_string(app);
                apps.push_back({.name = "App " + id, .storePage = "https://example.org/" + id});
            }
        });
        tap("christmas_gift.png");
    }
};

TEST_F(PublisherPopupsTest, CreditsLinkToWhatTheDeploymentNamesAndToNothingElse) {
    startIn(sceneNames::playWithChords);
    chooseFromMenu("Credits");
    EXPECT_TRUE(sees("The Violin Virelle contributors"));
    EXPECT_FALSE(sees("Songs provided by"));

    startIn(sceneNames::playWithChords, [](AppOptions& options) {
        options.platform.deployment.publisher = {.name = "Example",
                                                 .webSite = "https://example.org/"};
        options.platform.deployment.links.songProvider = "https://songs.example.org/";
    });
    chooseFromMenu("Credits");
    EXPECT_TRUE(sees("Example"));
    tap("example.org");
    tap("songs.example.org");
    // The links are labelled by host alone. The song provider's address gains the af parameter on
    // opening, while the publisher's is passed on unchanged.
    EXPECT_THAT(openedUrls(), ElementsAre("https://example.org/",
                                          "https://songs.example.org/?af=violin-virelle"));
}

TEST_F(PublisherPopupsTest, AnAppOpensOnlyWhenTheFingerLiftsOnItWithoutScrolling) {
    openMoreApps(2);
    EXPECT_FALSE(sees("Unreleased"));
    // Equal boxes mean that no part of the label is cut off.
    const SeenObject label = look().all("App 2").at(0);
    EXPECT_EQ(label.shownBox, label.box);

    const Point icon = boxOf("other_app_icon.png").center();
    // Eight pixels downwards already count as scrolling, and 150 pixels sideways lift the finger
    // off the icon. Neither may open anything, while a plain tap on the same point does.
    drag(icon, icon + Point{0, 8});
    drag(icon, icon + Point{150, 0});
    EXPECT_THAT(openedUrls(), IsEmpty());
    tap(icon);
    EXPECT_THAT(openedUrls(), ElementsAre("https://example.org/2"));
}

TEST_F(PublisherPopupsTest, ALongListOfAppsScrollsToItsLast) {
    openMoreApps(11);
    EXPECT_FALSE(sees("App 11"));
    drag({900, 600}, {900, 100});
    // Gives the list time to come to rest before the tap on an entry that was out of sight.
    wait(2s);
    tap("App 11");
    EXPECT_THAT(openedUrls(), ElementsAre("https://example.org/11"));
}

} // namespace
} // namespace virelle::test
