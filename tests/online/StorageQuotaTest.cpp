/*
 * Checks the limits that a locally started backend puts on uploads and requests, and how the app
 * behaves when it meets one. Most tests start a backend with small limits, fill them exactly, and
 * then look at the status and the waiting time of the first refusal. Time is moved on by setting
 * the backend's date, so an hour's quota can run out without waiting. The last test drives the
 * app's own screens against such a backend.
 */
#include "core/SceneNames.h"
#include "engine/Platform.h"
#include "engine/Runtime.h"
#include "engine/net/Url.h"
#include "engine/scene/SceneAdapter.h"
#include "screens/SceneParams.h"
#include "screens/Services.h"
#include "support/Browser.h"
#include "support/LocalBackend.h"
#include "support/ScreenTest.h"
#include "support/Wire.h"

#include <nlohmann/json.hpp>

#include <thread>

namespace virelle::test {
namespace {

using ::testing::AllOf;
using ::testing::Ge;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Le;
using ::testing::Optional;
using ::testing::SizeIs;

// In milliseconds, as the backend's date is; a retry-after header counts seconds, hence the
// division by 1000 where the two meet.
constexpr EpochMilliseconds hour = 3'600'000;
constexpr std::int64_t mebibyte = 1024 * 1024;
constexpr std::int64_t song = 4000;

/// A new name for a guest's picture each time.
std::string guestPicture() {
    // The counter is shared by all tests of the process, and the number is padded to 32 digits:
    // the first name is 31 zeros and a 1. A repeated name would replace a picture instead of
    // adding one.
    static int count = 0;
    std::string name = std::to_string(++count);
    return "SharedPictures/guests/" + std::string(32 - name.size(), '0') + name + ".png";
}

/// How long the answer asks to wait, or nothing.
std::optional<int> retryAfter(const HttpResponse& reply) {
    // The name is compared exactly, in lower case. The value has to start with a number of
    // seconds, as std::stoi throws on anything else.
    const auto header = std::ranges::find(reply.headers, "retry-after",
                                          &std::pair<std::string, std::string>::first);
    return header != reply.headers.end() ? std::optional(std::stoi(header->second)) : std::nullopt;
}

class StorageQuotaTest : public ScreenTest {
protected:
    static int countOfGuestPictures(const LocalBackend& backend) {
        // The folder may not exist until the first picture is stored, and a directory iterator
        // would throw on it, so a missing folder counts as zero.
        const Path folder = backend.dataFolder() / "storage/SharedPictures/guests";
        return exists(folder) ? int(std::distance(std::filesystem::directory_iterator(folder), {}))
                              : 0;
    }

    /// On a busy machine the server may take longer than the driver waits by itself.
    void finishRequests() {
        // The first wait lets the app send its requests; asked too early, the network would be
        // idle because nothing had begun. Each further turn runs the app for a frame and sleeps,
        // which leaves the server time to answer.
        for (wait(50ms); !services().platform.network.isIdle(); wait(17ms))
            std::this_thread::sleep_for(10ms);
    }

    /// Shares the rank picture of a song as a guest who shows no name.
    void shareAsGuest() {
        tap("SHARE");
        tap("No");
        tap("No, don't show my name");
        // The tap does not wait afterwards, or the indicator might have come and gone before
        // waitFor looks for it.
        tap("SHOW OFF", 0ms);
        // The picture is saved, uploaded and posted while the indicator shows.
        waitFor("Please wait");
        // Saving, uploading and posting follow one another, and the network can be idle between
        // them. One idle moment is therefore not the end; the loop goes on until the indicator has
        // gone.
        for (finishRequests(); sees("Please wait"); finishRequests())
            std::this_thread::sleep_for(10ms);
    }

    const std::string picture = LocalBackend::picture();
};

TEST_F(StorageQuotaTest, GuestsStoreAFewPicturesAnHourAndAllTogetherNoMoreThanTheirSpace) {
    const auto size = std::int64_t(picture.size());
    // The space is given in multiples of the picture's real size, so exactly three fit, while the
    // hourly limit already stops the third one.
    LocalBackend backend(date, "DE", {{"guestPicturesPerHour", 2}, {"guestBytes", 3 * size}});
    // Empty content stands for the ordinary picture, so this helper cannot send an empty upload.
    const auto store = [&](const std::string& content = {}) {
        return backend.upload("", guestPicture(), content.empty() ? picture : content);
    };

    EXPECT_EQ(store("not a picture").status, 400) << "a refused picture does not count";
    EXPECT_EQ(store().status, 201);
    EXPECT_EQ(store().status, 201);
    const HttpResponse overQuota = store();
    EXPECT_EQ(overQuota.status, 429);
    // The wait runs until the hour is over, so it is 3600 seconds less the moments the test has
    // taken; 3540 is accepted as the lower bound for a slow machine.
    EXPECT_THAT(retryAfter(overQuota), Optional(AllOf(Ge(hour / 1000 - 60), Le(hour / 1000))));

    // The extra minute puts the date clearly past the end of the hour, even though the uploads
    // came a little after its start.
    backend.setDate(date + hour + 60'000);
    EXPECT_EQ(store().status, 201) << "the hour has passed";
    // Only one picture counts in the new hour, so the hourly limit of two is not what refuses this
    // one. The three stored pictures fill the space, and the longer wait tells the two refusals
    // apart.
    const HttpResponse full = store();
    EXPECT_EQ(full.status, 429) << "the guests' space holds three";
    EXPECT_EQ(retryAfter(full), 24 * 60 * 60) << "a full space waits for the operator";
    EXPECT_THAT(full.body, HasSubstr("full"));
    // Two refusals for quota and one for content have left no file behind.
    EXPECT_EQ(countOfGuestPictures(backend), 3);
}

TEST_F(StorageQuotaTest, APlayersFoldersTogetherHoldNoMoreThanTheirTotal) {
    // The total is exactly two songs of 4000 bytes and one picture, so the three uploads below
    // fill it to the last byte.
    LocalBackend backend(date, "DE", {{"playerBytes", 2 * song + std::int64_t(picture.size())}});
    const LocalBackend::Player ann = backend.addPlayer("Ann");
    const LocalBackend::Player bo = backend.addPlayer("Bo");
    // The content is filler: a song's upload is judged here by its size, not by being a playable
    // file.
    const auto store = [&](const LocalBackend::Player& player, const std::string& path,
                           std::int64_t bytes = song) {
        return backend.upload(player.session, path, std::string(bytes, 'x')).status;
    };
    const std::string tune = "SharedSongs/Tune_" + ann.uid + "/Tune.mid";
    const std::string air = "SharedSongs/Air_" + ann.uid + "/Air.mid";

    EXPECT_EQ(store(ann, tune), 201);
    EXPECT_EQ(store(ann, air), 201);
    EXPECT_EQ(backend.upload(ann.session, "SharedPictures/" + ann.uid + "/a.png", picture).status,
              201);
    // A single byte is refused once the total is reached, and the picture in another folder has
    // counted towards it.
    EXPECT_EQ(store(ann, "SharedSongs/Jig_" + ann.uid + "/Jig.mid", 1), 429);
    EXPECT_EQ(store(ann, tune), 201) << "a song published again takes the place of the old one";
    // The old 4000 bytes are taken off before the new ones are added. An equal song therefore fits
    // into the full space, and one of 4001 bytes is over by one.
    EXPECT_EQ(store(ann, tune, song + 1), 429);
    EXPECT_EQ(store(bo, "SharedSongs/Tune_" + bo.uid + "/Tune.mid"), 201) << "Bo has his own";
}

TEST_F(StorageQuotaTest, APictureIsAWholePngOfBoundedSizeAndASongHasABoundOfItsOwn) {
    LocalBackend backend(date);
    const LocalBackend::Player ann = backend.addPlayer("Ann");
    std::string damaged = picture;
    // Flipping one bit in the middle leaves the length, the beginning and the end as they were, so
    // only a check of the contents can find the damage.
    damaged[damaged.size() / 2] ^= 1;
    const std::string signature = picture.substr(0, 8);
    // The cases go from no PNG at all to one with too much. The last chunk of a PNG takes 12
    // bytes, so the shortened picture lacks just its proper end.
    const struct {
        const char* what;
        std::string content;
    } refused[] = {
        {"a drawing", "<svg/>"},
        {"the signature alone", signature},
        {"a picture cut short", picture.substr(0, picture.size() - 12)},
        {"a damaged picture", damaged},
        {"a picture followed by more", picture + "more"},
    };
    // Each content is tried as a guest and as a player, because both kinds of folder have to apply
    // the check.
    for (const auto& [what, content] : refused) {
        EXPECT_EQ(backend.upload("", guestPicture(), content).status, 400) << what;
        const std::string own = "SharedPictures/" + ann.uid + "/a.png";
        EXPECT_EQ(backend.upload(ann.session, own, content).status, 400) << what;
    }

    // This is 8 bytes over a mebibyte and begins like a PNG. It is no valid picture either, so the
    // 413 shows that the size is judged first.
    const std::string tooLarge = signature + std::string(mebibyte, 'x');
    EXPECT_EQ(backend.upload("", guestPicture(), tooLarge).status, 413);
    const std::string folder = "SharedSongs/Tune_" + ann.uid + "/";
    // The same bytes pass as a song, whose own bound lies higher: one byte more than 16 mebibytes
    // is refused below.
    EXPECT_EQ(backend.upload(ann.session, folder + "a.mid", tooLarge).status, 201);
    EXPECT_EQ(
        backend.upload(ann.session, folder + "b.mid", std::string(16 * mebibyte + 1, 'x')).status,
        413);
}

TEST_F(StorageQuotaTest, TheParseRoutesAndTheOthersEachLimitTheRequestsOfAnAddress) {
    // The two limits differ, so a route counted against the wrong one would be refused at the
    // wrong request.
    LocalBackend backend(date, "DE", {{"requestsPerMinute", 20}, {"parseRequestsPerMinute", 10}});
    const std::string config = backend.deployment().remoteConfig.url;
    // Gives the number of the first request not answered with 200, counted from 1, together with
    // its reply. Forty tries are more than either limit allows; if all pass, the number is 0,
    // which matches no expectation below.
    const auto firstRefused = [](const std::function<HttpResponse()>& send) {
        for (int sent = 1; sent <= 40; ++sent) {
            if (HttpResponse reply = send(); reply.status != 200)
                return std::pair(sent, reply);
        }
        return std::pair(0, HttpResponse());
    };

    // A request counts though its client hangs up once it is sent.
    constexpr int hungUp = 5;
    const Deployment::Backend& parse = backend.deployment().backend;
    const auto path = [](const std::string& url) { return url.substr(url.find('/', 8)); };
    const std::string parseHeaders = "X-Parse-Application-Id: " + parse.applicationId +
                                     "\r\nX-Parse-REST-API-Key: " + parse.restKey +
                                     "\r\nContent-Length: 0\r\n";
    for (int i = 0; i < hungUp; ++i) {
        Wire(portOf(config)).hangUpAfter(requestHead("GET", path(config), ""));
        Wire(portOf(parse.url))
            .hangUpAfter(
                requestHead("POST", path(parse.url) + "functions/checkServerAlive", parseHeaders));
    }
    // The clients are gone and no reply tells when their requests have been handled, so the server
    // gets half a second to count them before the numbers matter.
    std::this_thread::sleep_for(500ms);

    const auto [ownSent, ownReply] = firstRefused([&] { return backend.fetch({.url = config}); });
    // With a limit of 20 the 21st request is refused. Five were used up by the clients that hung
    // up, so 15 more pass and the 16th is refused.
    EXPECT_EQ(ownSent, 21 - hungUp);
    EXPECT_EQ(ownReply.status, 429);
    EXPECT_THAT(retryAfter(ownReply), Optional(AllOf(Ge(1), Le(60))));
    const auto [parseSent, parseReply] = firstRefused(
        [&] { return backend.requestAs("", "POST", "functions/checkServerAlive", {}); });
    // By the same count, 10 less 5 leaves five, and the sixth is refused. The requests sent to the
    // other route just before have not reduced this.
    EXPECT_EQ(parseSent, 11 - hungUp);
    EXPECT_EQ(parseReply.status, 429);
    EXPECT_THAT(retryAfter(parseReply), Optional(AllOf(Ge(1), Le(60))));

    // The operator's requests are not limited.
    EXPECT_EQ(backend.request("POST", "functions/checkServerAlive", {}).value("result", Json()),
              true);
    // Both limits are used up at this point, which is what makes the operator's success
    // meaningful.
    const HttpResponse stored =
        backend.fetch({.method = "PUT",
                       .url = backend.deployment().storage.url + "Songs/a.rmid/a.rmid",
                       .headers = {{"X-Parse-Master-Key", backend.masterKey()}},
                       .body = "MThd"});
    EXPECT_EQ(stored.status, 201);
}

TEST_F(StorageQuotaTest, TheAppShowsItsOrdinaryFailureOnceTheGuestsQuotaIsReached) {
    LocalBackend backend(date, "DE", {{"guestPicturesPerHour", 1}});
    start({.options = [&](AppOptions& options) {
        options.platform.deployment = backend.deployment();
    }});
    runtime().dispatch([] {
        scenes().openOverlay(sceneNames::globalLeaderboard,
                             {.params = LeaderboardParams{"ode_to_joy.rmid"}});
    });
    finishRequests();
    wait(1s);

    shareAsGuest();
    // Reading the log yields only what was added since the last reading; the later checks for one
    // entry or none rely on it.
    const auto posted = log("openUrl");
    ASSERT_THAT(posted, SizeIs(1)) << "the first picture is posted";
    EXPECT_EQ(queryValue(posted[0].url, "link"), backend.deployment().links.socialPage)
        << "the app's page";
    // The first share has to leave no popup, so the dialog seen after the second belongs to the
    // refusal.
    EXPECT_EQ(topPopup(), "");
    shareAsGuest();
    EXPECT_THAT(look().popups, ::testing::ElementsAre("AndroidDialog"));
    EXPECT_TRUE(sees("An error occurred while processing your request"));
    EXPECT_THAT(log("openUrl"), IsEmpty()) << "nothing is posted";
    tap("OK");
    EXPECT_EQ(topPopup(), "");
    EXPECT_EQ(countOfGuestPictures(backend), 1) << "the app does not try again";

    // The app keeps running over the change of date, so the same session that was refused can
    // share again.
    backend.setDate(date + hour + 60'000);
    shareAsGuest();
    EXPECT_THAT(log("openUrl"), SizeIs(1)) << "the hour has passed";
}

} // namespace
} // namespace virelle::test
