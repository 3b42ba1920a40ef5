/*
 * Tests sharing a rank as a picture, partly by calling getSharingData and PictureSharingBuilder
 * with hand-made data, partly by tapping through the opened board. In the full flow the picture is
 * shown on screen, saved in the documents folder and uploaded, and a post that links to the upload
 * goes to the platform's openUrl. A guest is asked questions first, while a signed-in player goes
 * straight to the picture. The failures tried here end in one error dialog.
 */
#include "BoardFixture.h"
#include "core/Core.h"
#include "core/score/MaxScores.h"
#include "engine/Runtime.h"
#include "engine/graphics/PictureLibrary.h"
#include "engine/graphics/Snapshot.h"
#include "engine/io/Files.h"
#include "engine/scene/SceneAdapter.h"
#include "music/SongData.h"
#include "online/account/User.h"
#include "screens/Services.h"
#include "screens/community/sharing/PictureSharingBuilder.h"
#include "screens/community/sharing/SharingData.h"
#include "support/Browser.h"

#include <gmock/gmock.h>

namespace virelle::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::StartsWith;

constexpr char background[] = "sharing_bg.png";

class SharingTest : public BoardTest {
protected:
    Path pictureFile() const { return documents() / "sharing_picture.png"; }

    // The score and the server's answers have to be in place before open(), which loads the lists.
    // With 1985 points the player comes second among the rivals.
    void openBoard(Launch launch = {}) {
        startOnline(std::move(launch));
        setBest(1985);
        serve({.listCountry = rivals(3), .listGlobal = rivals(3)});
        open();
    }

    void askForName() {
        tap("SHARE");
        tap("No");
    }

    /// Presses the button, and gives the texts on screen while the picture lies behind it.
    std::vector<std::string> showOff() {
        // No settling time after the tap, because the picture is on screen just briefly. Its texts
        // are read while it is there, and the second that follows lets the upload and the post
        // finish.
        tap("SHOW OFF", 0ms);
        waitFor(background);
        const auto texts = look().texts();
        wait(1s);
        return texts;
    }

    // For failures that come before the post: no address may have been opened, and the dialog must
    // close with OK.
    void expectFailure() {
        wait(1s);
        EXPECT_THAT(look().popups, ElementsAre("AndroidDialog"));
        EXPECT_FALSE(sees(background));
        EXPECT_THAT(log("openUrl"), IsEmpty());
        tap("OK");
        EXPECT_EQ(topPopup(), "");
    }
};

TEST_F(SharingTest, PicksTheRankMostWorthShowing) {
    constexpr int none = 0;
    struct Case {
        int country;
        int friends;
        int shown;
        std::optional<std::string> title;
    };
    // A country rank of 3 is shown even beside a friends rank of 1. From 4 on the smaller number
    // wins, so 4 and 3 give 3, and a tie goes to the country. The title belongs to the country
    // list, so a rank among friends has none.
    const Case cases[] = {
        {1, 1, 1, "Best score in ÖSTERREICH"},
        {3, 1, 3, "Top scores in ÖSTERREICH"},
        {4, 3, 3, std::nullopt},
        {7, 5, 5, std::nullopt},
        {5, 5, 5, "Top scores in ÖSTERREICH"},
        {5, 9, 5, "Top scores in ÖSTERREICH"},
        {101, none, 101, "Top scores in ÖSTERREICH"},
        {none, 101, 101, std::nullopt},
        {none, none, none, std::nullopt},
    };
    start();
    signInAsAnn(Provider::Facebook);
    // The title has the name in capitals, so the upper-casing must handle the Ö and not just ASCII
    // letters.
    user().userData.countryName = "Österreich";
    // Five rivals without Ann stand for a list in which she has no rank. If both lists are like
    // that, there is nothing to share.
    const auto listWith = [](int rank) { return rank == none ? rivals(5) : annAt(rank, 101); };
    for (const Case& ranks : cases) {
        SCOPED_TRACE(::testing::Message() << ranks.country << ", " << ranks.friends);
        LeaderboardData data{.listCountry = listWith(ranks.country),
                             .listFriend = listWith(ranks.friends)};
        const auto shared = getSharingData(services(), data, songId, "");
        ASSERT_EQ(shared.has_value(), ranks.shown != none);
        if (!shared)
            continue;
        EXPECT_EQ(shared->rankNumber, ranks.shown);
        EXPECT_EQ(shared->rankTitle, ranks.title);
        EXPECT_EQ(shared->recordData.me.user.displayName, "Ann");
        // The first has nobody above, and the last of the 101 has nobody below.
        EXPECT_EQ(shared->recordData.rightUp.has_value(), ranks.shown > 1);
        EXPECT_EQ(shared->recordData.rightDown.has_value(), ranks.shown < 101);
    }
}

TEST_F(SharingTest, StarsComeFromTheScoresAndNotFromTheBackend) {
    start();
    signInAsAnn();
    const SongRecord& song = *services().core.songData.getSongById(songId);
    // Stars are worked out against this maximum, so it must be set before the data is asked for.
    // The full score gives 3 stars, half of it 1.5, and a single point rounds down to 0.
    services().core.maxScores.setMaxScore(songId, song);
    const int best = services().core.maxScores.getMaxScore(song).value();
    LeaderboardData data{.listCountry = annAt(2, 3)};
    data.listCountry->at(0).scoreViolin = best;
    data.listCountry->at(1).scoreViolin = best / 2;
    data.listCountry->at(2).scoreViolin = 1;

    const SharePictureData shared = getSharingData(services(), data, songId, "").value();
    EXPECT_EQ(shared.recordData.rightUp->starViolin, 3);
    EXPECT_EQ(shared.recordData.me.starViolin, 1.5);
    EXPECT_EQ(shared.recordData.rightDown->starViolin, 0);
    EXPECT_EQ(shared.rankTitle, std::nullopt);
}

TEST_F(SharingTest, TheRankAndItsNeighboursChooseTheLayout) {
    struct Case {
        int rank;
        bool hasRowBelow;
        std::vector<std::string> texts;
    };
    // Rank 1 gets the cup and no number. Rank 99 with a row on both sides shows the neighbours,
    // whose ranks 98 and 100 are counted from the player's own. Rank 50 lacks the row below, so
    // the row above is left out too. From 100 on the number reads "99+", and the neighbours are
    // dropped even though both exist.
    const Case cases[] = {
        {1, true, {"Air", ">>> ME <<<", "20"}},
        {99, true, {"Air", "RANK", "99", ">>> ME <<<", "20", "99", "Up", "30", "98", "10", "100"}},
        {50, false, {"Air", ">>> ME <<<", "20", "RANK", "50"}},
        {100, true, {"Air", ">>> ME <<<", "20", "RANK", "99+"}},
    };
    start();
    for (const Case& place : cases) {
        SharePictureData data{.songTitle = "Air", .rankNumber = place.rank};
        data.recordData.me.scoreViolin = 20;
        if (place.rank > 1)
            data.recordData.rightUp = {.scoreViolin = 30, .user = {.displayName = "Up"}};
        if (place.hasRowBelow)
            data.recordData.rightDown = {.scoreViolin = 10};
        // Without this the texts of the case before would still be on screen and be counted in.
        view().removeAllChildren();
        view().add<PictureSharingBuilder>(services().online, data).setPosition({640, 360});
        EXPECT_EQ(look().texts(), place.texts);
        EXPECT_EQ(sees("sharing_cup_rank_1.png"), place.rank == 1);
    }
}

TEST_F(SharingTest, AGuestPostsUnderATypedNameAndThePictureIsWholeOnASmallScreen) {
    // Smaller than the 1200 by 630 picture in both directions, so a plain copy of the screen would
    // be cut off. The pixel at 1199, 629 is the picture's last corner and must be opaque.
    ScreenInfo small = ScreenInfo::phone();
    small.width = 960;
    small.height = 540;
    openBoard({.screen = small});
    const TemporaryFolder outside;
    const Path elsewhere = putFile(outside / "notes.txt", "kept");
    // The picture's place is taken by a link to another file. Saving must replace the link, not
    // write through it, so the notes have to read "kept" afterwards.
    std::filesystem::create_symlink(elsewhere, pictureFile());
    askForName();
    type("Zoë");
    EXPECT_THAT(showOff(), ::testing::Contains("Zoë"));

    const std::string post = log("openUrl").at(0).url;
    EXPECT_EQ(queryValue(post, "name"), "Violin Virelle");
    EXPECT_EQ(queryValue(post, "link"), "https://social.example/virelle");
    EXPECT_THAT(queryValue(post, "description"), StartsWith("I reached rank 2 with 1985 points"));
    // The upload is the last request the server got. The post must point to it, and its body must
    // equal the saved file byte for byte.
    const LoopbackServer::Request upload = server.requests().back();
    EXPECT_EQ(queryValue(post, "picture"), server.url(upload.path));
    EXPECT_TRUE(upload.body == readFile(pictureFile()));

    const Snapshot saved(PictureLibrary::loadFile(pictureFile()).value());
    EXPECT_EQ(saved.size(), (Size{1200, 630}));
    EXPECT_EQ(saved.colorAt({1199, 629}).alpha, 1);
    EXPECT_EQ(readFile(elsewhere), "kept") << "written through a link";
    EXPECT_EQ(topPopup(), "");
    EXPECT_FALSE(sees(background));
}

TEST_F(SharingTest, ANameThatWasTypedAndThenWithdrawnIsNotShown) {
    openBoard();
    askForName();
    type("Zoë");
    tap("No, don't show my name");
    // The selected radio button now lies below the unselected one, so the refusal is the active
    // choice.
    EXPECT_GT(boxOf("language_radio_on.png").top, boxOf("language_radio_off.png").top);
    // Neither the typed name nor the placeholder for a nameless player may appear, yet the post
    // still goes out.
    EXPECT_THAT(showOff(), ::testing::Each(::testing::AllOf(::testing::Ne("Zoë"),
                                                            ::testing::Ne(">>> ME <<<"))));
    EXPECT_EQ(log("openUrl").size(), 1U);
}

TEST_F(SharingTest, TheBackKeyEndsTheShareAtEachQuestion) {
    openBoard();
    // An empty answer leaves at the first question, "No" leaves at the one about the name, and
    // "Yes" at the sign-in.
    for (const std::string answer : {"", "No", "Yes"}) {
        tap("SHARE");
        if (!answer.empty())
            tap(answer);
        back(1s);
        EXPECT_EQ(topPopup(), "");
        // The back key closes the question, not the board beneath it.
        EXPECT_TRUE(look().overlay);
    }
    // The picture is written after the questions, so giving up at them leaves no file.
    EXPECT_FALSE(std::filesystem::exists(pictureFile()));
}

TEST_F(SharingTest, EveryFailureEndsInTheErrorDialog) {
    openBoard();
    signInAsAnn();
    // The first failure is the upload: the server refuses the file.
    server.on("/files/", {.status = 500});
    tap("SHARE");
    expectFailure();

    server.on("/files/", {});
    // Saving fails next. The first round may have left a picture, which must go before a folder
    // can take its name, and a folder there cannot be overwritten by a file.
    std::filesystem::remove(pictureFile());
    std::filesystem::create_directory(pictureFile());
    tap("SHARE");
    expectFailure();

    std::filesystem::remove(pictureFile());
    back();
    // Last, the board itself fails to load, so there is no rank to share and no picture may be
    // written.
    server.on(boardPath, {.status = 500});
    open();
    tap("SHARE");
    expectFailure();
    EXPECT_FALSE(std::filesystem::exists(pictureFile()));
}

TEST_F(SharingTest, APostThatNoBrowserOpensEndsInTheErrorDialog) {
    // This opener reports failure at once, inside the call.
    openBoard({.options = [](AppOptions& options) {
        options.platform.openUrl = [](const std::string&, const UrlOpener::Opened& opened) {
            opened(false);
        };
    }});
    signInAsAnn();
    tap("SHARE");
    wait(1s);
    // The attempt itself is logged, so expectFailure, which wants an empty log, does not fit here.
    EXPECT_THAT(log("openUrl"), ::testing::SizeIs(1));
    EXPECT_THAT(look().popups, ElementsAre("AndroidDialog"));
    EXPECT_FALSE(sees(background));
    tap("OK");
    EXPECT_EQ(topPopup(), "");
}

TEST_F(SharingTest, LeavingAtAnyMomentLeavesNothingBehind) {
    openBoard();
    signInAsAnn();
    // Six rounds, from 0 to 250 ms after the press, so that the scene changes at different stages
    // of the share.
    for (Milliseconds delay = 0ms; delay < 300ms; delay += 50ms) {
        tap("SHARE", delay);
        // Dispatched to the runtime, so the change happens in the app's own run and not in the
        // middle of the test's call.
        runtime().dispatch([] { scenes().openScene(blankScene); });
        wait(1s);
        EXPECT_THAT(look().objects, IsEmpty()) << delay.count();
        EXPECT_EQ(topPopup(), "");
        open();
    }
    // Ends the app while the picture is on screen. Nothing is compared afterwards: getting through
    // the shutdown is the test.
    tap("SHARE", 0ms);
    waitFor(background);
    quit();
}

} // namespace
} // namespace virelle::test
