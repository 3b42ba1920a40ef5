#include "core/Core.h"
#include "core/songs/CachedLists.h"
#include "core/songs/SongFiles.h"
#include "engine/Platform.h"
#include "engine/display/Group.h"
#include "music/SongData.h"
#include "online/FirebaseBridge.h"
#include "online/Online.h"
#include "online/ParseCloud.h"
#include "online/account/User.h"
#include "online/country/RegionHelper.h"
#include "online/social/FacebookV4Manager.h"
#include "online/widgets/AvatarFromNetwork.h"
#include "online/widgets/PopupLogin.h"
#include "support/LocalBackend.h"
#include "support/ScreenTest.h"

#include <nlohmann/json.hpp>

#include <thread>

namespace virelle::test {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

constexpr char google[] = "Sign In Using G+";
constexpr char facebook[] = "Facebook Connect";
constexpr char song[] = "ode_to_joy.rmid";

struct RealBackendTest : ScreenTest, Owner {
    Online& online() const { return services().online; }

    /// Starts the app as on a device that has never run it.
    void startOnNewDevice() {
        quit();
        std::filesystem::remove_all(documents());
        start({.options = [this](AppOptions& options) {
            options.platform.deployment = backend.deployment();
            options.platform.debugMode = isDebugMode;
            options.platform.folders.resources = resources;
        }});
        finishRequests();
    }

    /// On a busy machine the server may take longer than the driver waits by itself.
    void finishRequests() {
        for (wait(50ms); !services().platform.network.isIdle(); wait(17ms))
            std::this_thread::sleep_for(10ms);
    }

    std::string chooseProvider(const std::string& button) {
        view().add<PopupLogin>(online()).show();
        wait(settleTime);
        tap(button, 1s);
        return log("openUrl").at(0).url;
    }

    void signIn(const std::string& button, const std::string& name) {
        backend.signIn(chooseProvider(button), name);
        finishRequests();
        ASSERT_EQ(online().user.userData.displayName, name);
    }

    void play(int score) {
        online().parseCloud.updateSongRecord({song, Instrument::Violin, score, 2.5});
        online().parseCloud.updateExp(125);
        finishRequests();
    }

    static std::vector<std::string> namesIn(const std::optional<LeaderboardList>& list) {
        std::vector<std::string> names;
        for (const LeaderboardRecord& record : list.value())
            names.push_back(record.user.displayName);
        return names;
    }

    static std::string allFilesIn(const Path& folder) {
        std::string content;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(folder))
            content += readFile(entry).value_or("");
        return content;
    }

    LocalBackend backend{date};
    Path resources = Folders::standard().resources;
    bool isDebugMode = false;
};

TEST_F(RealBackendTest, PlayersMeetOnALeaderboardAndGetTheirProgressBackOnANewDevice) {
    startOnNewDevice();
    signIn(google, "Ann");
    play(700);
    startOnNewDevice();
    signIn(facebook, "Bo");
    play(900);
    startOnNewDevice();
    signIn(facebook, "Cy");
    play(800);

    std::optional<LeaderboardData> board;
    online().parseCloud.getLeaderboardData(song, *this, [&](const auto& data) { board = data; });
    finishRequests();
    EXPECT_THAT(namesIn(board.value().listGlobal), ElementsAre("Bo", "Cy", "Ann"));
    EXPECT_THAT(namesIn(board->listCountry), ElementsAre("Bo", "Cy", "Ann"));
    EXPECT_THAT(namesIn(board->listFriend), ElementsAre("Bo", "Cy"));
    EXPECT_EQ(online().user.userRank.at(song).myRank, 2);
    EXPECT_THAT(services().core.cachedLists.topHitList, ElementsAre(song));
    for (const LeaderboardRecord& record : *board->listGlobal)
        view().add<AvatarFromNetwork>(online(), {.user = record.user, .size = 40}).load();
    finishRequests();
    EXPECT_EQ(listFolder(documents() / "avatars").size(), 3u);

    startOnNewDevice();
    signIn(google, "Ann");
    restart();
    EXPECT_EQ(online().user.getExp(), 125);
    EXPECT_EQ(online().user.playedSongs[song].violin, (SongScore{700, 2.5}));
    EXPECT_EQ(online().user.userData.countryName, "Deutschland");
    EXPECT_EQ(online().regionHelper.countryFlagFilename(), "de_flag.png");
}

TEST_F(RealBackendTest, YesterdaysChallengeCanBeClaimedOnceAfterMidnight) {
    startOnNewDevice();
    signIn(google, "Ann");
    const ChallengeStandings first = online().challenge.nowChallengeHighScore.value();
    online().user.userData.completedDailySong[first.songId] = first.startTime;
    online().user.saveUserData();
    online().parseCloud.updateScoreToDailyChallenge(first.startTime, 640);
    finishRequests();

    constexpr EpochMilliseconds day = 86'400'000;
    backend.setDate(first.startTime + day);
    restart();
    finishRequests();
    const ChallengeState& state = online().challenge;
    EXPECT_EQ(state.nowChallengeHighScore.value().startTime, first.startTime + day);
    EXPECT_EQ(state.myChallengeRecord, std::nullopt);
    EXPECT_EQ(state.lastChallengeHighScore.value().records.at(0).scoreViolin, 640);
    EXPECT_TRUE(online().user.checkOwnerById(state.lastChallengeHighScore->records[0].user));
    online().parseCloud.setChallengeRewardClaimedTime(first.startTime, first.songId);
    finishRequests();

    startOnNewDevice();
    signIn(google, "Ann");
    EXPECT_FALSE(online().user.canClaimChallengeSongReward(first));
}

TEST_F(RealBackendTest, AMissingPartDownloadsAndARecordingIsPublished) {
    const Path shipped = resources / "songs/viola_ode_to_joy.rmid";
    const TemporaryFolder incomplete;
    copy(resources, incomplete.path(), std::filesystem::copy_options::recursive);
    resources = incomplete.path();
    removeFile(resources / "songs/viola_ode_to_joy.rmid");
    startOnNewDevice();
    Core& core = services().core;
    const auto hasViolaPart = [&] {
        const SongRecord& record = *core.songData.getSongById(song);
        return core.songFiles.getFileByInstrument(record, Instrument::Viola).descriptor.has_value();
    };
    EXPECT_FALSE(hasViolaPart());
    signIn(google, "Ann");
    FirebaseBridge& firebase = online().firebase;
    firebase.downloadSongBySongId(song, Instrument::Viola, *this, {});
    firebase.uploadSong(
        {shipped, "Étude_#1.mid", "Étude #1", "Étude_#1_uid"}, *this, [this](const auto& path) {
            online().parseCloud.insertNewSharedSongData(
                {.songId = "Étude_#1_uid", .title = "Étude #1", .violinFile = path.value()});
        });
    finishRequests();
    EXPECT_EQ(readFile(documents() / "songs/viola_ode_to_joy.rmid"), readFile(shipped));
    EXPECT_TRUE(hasViolaPart());
    waitFor(core.getString(StringKey::UPLOAD_SONG_SUCCESS));

    online().parseCloud.getSharedSongs(*this, [&](const auto& songs) {
        EXPECT_EQ(songs.value().at(0).owner.displayName, "Ann");
        firebase.getURLFromStoragePath(songs->at(0).violinFile, "shared.mid", *this, {});
    });
    finishRequests();
    EXPECT_EQ(readFile(documents() / "songs/shared.mid"), readFile(shipped));
}

TEST_F(RealBackendTest, WithoutTheProvidersWordThereIsNoAccount) {
    backend.addPlayer("Ann");
    const Json annsId = backend.request("GET", "classes/_User", {})["results"][0]["facebookId"];
    EXPECT_EQ(backend.call("checkUserExist", {{"facebookId", annsId}, {"providerToken", "forged"}}),
              nullptr);
    for (const char* path : {"users", "classes/_User"})
        backend.request(
            "POST", path,
            {{"googleId", "1"}, {"providerToken", "forged"}, {"username", "u"}, {"password", "p"}});

    startOnNewDevice();
    backend.declineSignIn(chooseProvider(google));
    waitFor("An error occurred while processing your request");
    EXPECT_FALSE(online().user.isSignedInUser());
    EXPECT_EQ(backend.request("GET", "classes/_User", {})["results"].size(), 1u);
}

TEST_F(RealBackendTest, NoKeyOrTokenReachesALogOrAFile) {
    isDebugMode = true;
    ::testing::internal::CaptureStderr();
    startOnNewDevice();
    signIn(google, "Bo");
    signIn(facebook, "Ann");
    play(700);
    const std::string token = online().facebook.getCurrentAccessToken().value_or("");
    quit();
    const std::string onDevice = ::testing::internal::GetCapturedStderr() + allFilesIn(documents());

    EXPECT_THAT(onDevice, HasSubstr("updateUserExp")) << "debug mode logs the requests";
    const Deployment& keys = backend.deployment();
    for (const std::string& secret : {token, keys.backend.applicationId, keys.backend.restKey,
                                      keys.backend.masterKey, std::string("password")})
        EXPECT_EQ(onDevice.find(secret), std::string::npos);
    const std::string database = allFilesIn(backend.dataFolder() / "database/pg_wal");
    EXPECT_NE(database.find(song), std::string::npos);
    EXPECT_EQ(database.find(token), std::string::npos);
    EXPECT_EQ(database.find("providerToken"), std::string::npos);
}

} // namespace
} // namespace virelle::test
