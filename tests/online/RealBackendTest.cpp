/*
 * Runs the app and bare requests against a local backend that keeps real accounts, files and a
 * database. Tests of the app call startOnNewDevice(), sign in through the login popup, act through
 * online() and wait with finishRequests() before checking. The others need no app: they add
 * players directly and send requests under a player's session, or under none, to see what is
 * refused. The backend belongs to the fixture, so accounts and scores outlive the app's restarts
 * within one test, which is how progress can come back on an emptied device.
 */
#include "core/Core.h"
#include "core/songs/CachedLists.h"
#include "core/songs/SongFiles.h"
#include "engine/Platform.h"
#include "engine/display/Group.h"
#include "engine/io/Text.h"
#include "engine/net/Url.h"
#include "music/SongData.h"
#include "online/FirebaseBridge.h"
#include "online/Online.h"
#include "online/ParseCloud.h"
#include "online/account/User.h"
#include "online/backend/Session.h"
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
using ::testing::IsEmpty;
using ::testing::Not;

constexpr char google[] = "Sign In Using G+";
constexpr char facebook[] = "Facebook Connect";
constexpr char song[] = "ode_to_joy.rmid";

struct RealBackendTest : ScreenTest, Owner {
    Online& online() const { return services().online; }

    /// Starts the app as on a device that has never run it.
    void startOnNewDevice() {
        // The app must be stopped before its files go, or it could still write some. The session
        // lives in the credentials store, outside the documents, so it has to be erased
        // separately.
        quit();
        std::filesystem::remove_all(documents());
        credentials().erase(Session::credentialName);
        // `resources` and `isDebugMode` are read here, so a test has to change them before it
        // calls this method.
        start({.options = [this](AppOptions& options) {
            options.platform.deployment = backend.deployment();
            options.platform.debugMode = isDebugMode;
            options.platform.folders.resources = resources;
        }});
        finishRequests();
    }

    /// On a busy machine the server may take longer than the driver waits by itself.
    void finishRequests() {
        // The first wait comes before the first check, since work that is about to send a request
        // would otherwise leave the network looking idle. The sleep gives the server real time
        // between checks.
        for (wait(50ms); !services().platform.network.isIdle(); wait(17ms))
            std::this_thread::sleep_for(10ms);
    }

    // Returns the address that the app asked to open, without visiting it. The caller chooses how
    // the provider responds: signIn() accepts, and a test may decline.
    std::string chooseProvider(const std::string& button) {
        view().add<PopupLogin>(online()).show();
        wait(settleTime);
        tap(button, 1s);
        return log("openUrl").at(0).url;
    }

    void signIn(const std::string& button, const std::string& name) {
        // The backend helper takes the place of the browser and completes the provider's page,
        // after which the app still has requests to finish.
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
        // value() throws when the board has no such list, so a missing list cannot pass for an
        // empty one.
        for (const LeaderboardRecord& record : list.value())
            names.push_back(record.user.displayName);
        return names;
    }

    static std::string allFilesIn(const Path& folder) {
        std::string content;
        // Entries that cannot be read as files, such as folders, add nothing.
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
    // Emptying the device leaves Ann's score and account on the backend, which is what the end of
    // this test relies on.
    startOnNewDevice();
    signIn(facebook, "Bo");
    play(900);
    // Taken now, because the next start replaces the signed-in user.
    const std::string boId = online().user.userData.facebookId.value();
    startOnNewDevice();
    signIn(facebook, "Cy");
    play(800);

    // A developer looks up an account by its social-network id alone.
    std::vector<Json> answers;
    // The second id belongs to nobody. That is answered with an empty list of records, not with an
    // error, so both callbacks run.
    for (const std::string& id : {boId, std::string("404")}) {
        online().parseCloud.getInfoByFacebookId(
            id, *this, [&](JsonView answer) { answers.push_back(answer.json()); });
    }
    std::optional<Path> avatar;
    online().parseCloud.downloadAvatar(boId, *this, [&](const auto& file) { avatar = file; });
    finishRequests();
    ASSERT_EQ(answers.size(), 2u);
    EXPECT_EQ(answers[0]["records"].size(), 1u);
    EXPECT_EQ(answers[0]["records"][0]["scoreViolin"], 900);
    EXPECT_EQ(answers[1], (Json{{"records", Json::array()}}));
    EXPECT_TRUE(avatar && isFile(*avatar));

    std::optional<LeaderboardData> board;
    online().parseCloud.getLeaderboardData(song, *this, [&](const auto& data) { board = data; });
    finishRequests();
    // Ordered by score: 900, 800, 700. The friends' list leaves Ann out, who signed in with Google
    // while the other two used Facebook.
    EXPECT_THAT(namesIn(board.value().listGlobal), ElementsAre("Bo", "Cy", "Ann"));
    EXPECT_THAT(namesIn(board->listCountry), ElementsAre("Bo", "Cy", "Ann"));
    EXPECT_THAT(namesIn(board->listFriend), ElementsAre("Bo", "Cy"));
    // Cy is the one signed in, and 800 points are second to Bo's 900.
    EXPECT_EQ(online().user.userRank.at(song).myRank, 2);
    EXPECT_THAT(services().core.cachedLists.topHitList, ElementsAre(song));
    for (const LeaderboardRecord& record : *board->listGlobal)
        view().add<AvatarFromNetwork>(online(), {.user = record.user, .size = 40}).load();
    finishRequests();
    EXPECT_EQ(listFolder(documents() / "avatars").size(), 3u);

    startOnNewDevice();
    signIn(google, "Ann");
    restart();
    // The device started empty, so these numbers can only come from the backend: Ann's single
    // play() gave 125 experience and 700 points with 2.5 stars.
    EXPECT_EQ(online().user.getExp(), 125);
    EXPECT_EQ(online().user.playedSongs[song].violin, (SongScore{700, 2.5}));
    EXPECT_EQ(online().user.userData.countryName, "Deutschland");
    EXPECT_EQ(online().regionHelper.countryFlagFilename(), "de_flag.png");
}

TEST_F(RealBackendTest, YesterdaysChallengeCanBeClaimedOnceAfterMidnight) {
    startOnNewDevice();
    signIn(google, "Ann");
    const ChallengeStandings first = online().challenge.nowChallengeHighScore.value();
    // Marks the challenge as completed on the device. It has to be saved, since the restart below
    // drops what is only in memory.
    online().user.userData.completedDailySong[first.songId] = first.startTime;
    online().user.saveUserData();
    online().parseCloud.updateScoreToDailyChallenge(first.startTime, 640);
    finishRequests();

    // One day is 24 * 60 * 60 * 1000 milliseconds.
    constexpr EpochMilliseconds day = 86'400'000;
    // Only the backend's date moves; the app learns of the new challenge when it restarts and asks
    // again. The new one starts exactly a day after the first.
    backend.setDate(first.startTime + day);
    restart();
    finishRequests();
    const ChallengeState& state = online().challenge;
    EXPECT_EQ(state.nowChallengeHighScore.value().startTime, first.startTime + day);
    // Yesterday's 640 must move to the last challenge and not count as a result of today's.
    EXPECT_EQ(state.myChallengeRecord, std::nullopt);
    EXPECT_EQ(state.lastChallengeHighScore.value().records.at(0).scoreViolin, 640);
    EXPECT_TRUE(online().user.checkOwnerById(state.lastChallengeHighScore->records[0].user));
    online().parseCloud.setChallengeRewardClaimedTime(first.startTime, first.songId);
    finishRequests();

    startOnNewDevice();
    signIn(google, "Ann");
    // `first` still describes yesterday's challenge. The claim was made on a device that has since
    // been emptied, so it must have come back with the sign-in.
    EXPECT_FALSE(online().user.canClaimChallengeSongReward(first));
}

TEST_F(RealBackendTest, AMissingPartDownloadsAndARecordingIsPublished) {
    // Built before `resources` is redirected, so it keeps pointing at the complete set and can
    // serve as the reference for both transfers.
    const Path shipped = resources / "songs/viola_ode_to_joy.rmid";
    const TemporaryFolder incomplete;
    // The part is removed from a copy, since the shipped folder is used by other tests too.
    copy(resources, incomplete.path(), std::filesystem::copy_options::recursive);
    resources = incomplete.path();
    removeFile(resources / "songs/viola_ode_to_joy.rmid");
    startOnNewDevice();
    Core& core = services().core;
    const auto hasViolaPart = [&] {
        const SongRecord& record = *core.songData.getSongById(song);
        // Looks the file up anew on each call, so the same check shows the part missing at first
        // and present after the download.
        return core.songFiles.getFileByInstrument(record, Instrument::Viola).descriptor.has_value();
    };
    EXPECT_FALSE(hasViolaPart());
    signIn(google, "Ann");
    FirebaseBridge& firebase = online().firebase;
    firebase.downloadSongBySongId(song, Instrument::Viola, *this, {});
    // The accent and the number sign test the encoding of names in addresses. The uid at the end
    // ties the folder to its owner, as in the upload paths that other tests use.
    const std::string folder = "Étude_#1_" + online().user.getUid().value();
    // The song is registered from the upload's callback, because the stored path is known only
    // then. finishRequests() waits for that follow-up request as well.
    firebase.uploadSong(
        {shipped, "Étude_#1.mid", "Étude #1", folder}, *this, [this, folder](const auto& path) {
            online().parseCloud.insertNewSharedSongData(
                {.songId = folder, .title = "Étude #1", .violinFile = path.value()});
        });
    finishRequests();
    EXPECT_EQ(readFile(documents() / "songs/viola_ode_to_joy.rmid"), readFile(shipped));
    EXPECT_TRUE(hasViolaPart());
    waitFor(core.getString(StringKey::UPLOAD_SONG_SUCCESS));

    online().parseCloud.getSharedSongs(*this, [&](const auto& songs) {
        EXPECT_EQ(songs.value().at(0).owner.displayName, "Ann");
        // Started inside the callback for the same reason: the file's path comes with the list.
        // The bytes fetched are then compared with those uploaded, which covers the whole way
        // there and back.
        firebase.getURLFromStoragePath(songs->at(0).violinFile, "shared.mid", *this, {});
    });
    finishRequests();
    EXPECT_EQ(readFile(documents() / "songs/shared.mid"), readFile(shipped));
}

TEST_F(RealBackendTest, WithoutTheProvidersWordThereIsNoAccount) {
    backend.addPlayer("Ann");
    // request() may read the user table, which requestAs() is refused for a player; tests use it
    // to arrange and inspect the backend's state.
    const Json annsId = backend.request("GET", "classes/_User", {})["results"][0]["facebookId"];
    // Four ways to ask for an account without proof: an existing player's id with a made-up token,
    // a made-up code, an anonymous login, and a plain name with a password.
    const Json forgeries[] = {
        {{"authData", {{"facebook", {{"id", annsId}, {"access_token", "forged"}}}}}},
        {{"authData", {{"google", {{"id", "1"}, {"code", "forged"}}}}}},
        {{"authData", {{"anonymous", {{"id", "1"}}}}}},
        {{"username", "u"}, {"password", "p"}},
    };
    for (const Json& forgery : forgeries) {
        const HttpResponse reply = backend.requestAs("", "POST", "users", forgery);
        // Dividing by 100 accepts any status from 400 to 499, as the exact refusal does not matter
        // here.
        EXPECT_EQ(reply.status / 100, 4) << forgery;
        EXPECT_THAT(reply.body, Not(HasSubstr("sessionToken")));
    }

    startOnNewDevice();
    // The proper way through the popup, except that the provider says no.
    backend.declineSignIn(chooseProvider(google));
    waitFor("An error occurred while processing your request");
    EXPECT_FALSE(online().user.isSignedInUser());
    // Ann was added at the start, so a single row means that neither the requests nor the declined
    // sign-in created an account.
    EXPECT_EQ(backend.request("GET", "classes/_User", {})["results"].size(), 1u);
}

TEST_F(RealBackendTest, APlayersSessionChangesTheirOwnProgressAndNobodyElses) {
    const LocalBackend::Player ann = backend.addPlayer("Ann");
    const LocalBackend::Player bo = backend.addPlayer("Bo");
    // The challenge's own start time is needed, because several of the calls below refer to it.
    const Json startedTime = backend.callAs(ann.session, "getChallengeSong", {})["startedTime"];
    // Builds the same seven calls for either owner. As only the owner differs, a refusal for Bo
    // and a success for Ann must come from the ownership check and not from a malformed parameter.
    const auto writesFor = [&](const LocalBackend::Player& owner) {
        const std::string folder = "Tune_" + owner.uid;
        return std::vector<std::pair<std::string, Json>>{
            {"updateUserExp", {{"uid", owner.uid}, {"amount", 1'000'000}}},
            {"updateSongRecord",
             {{"user", owner.pointer},
              {"songId", song},
              {"scoreType", "scoreViolin"},
              {"score", 99'999'999},
              {"star", 3}}},
            {"updateUserCountryCode",
             {{"uid", owner.uid}, {"countryCode", "FR"}, {"countryName", "France"}}},
            {"updateScoreToDailyChallenge",
             {{"user", owner.pointer}, {"startedTime", startedTime}, {"score", 640}}},
            {"setChallengeRewardClaimedTime",
             {{"uid", owner.uid}, {"time", startedTime}, {"songId", song}}},
            {"insertNewSharedSongData",
             {{"owner", owner.pointer},
              {"songId", folder},
              {"title", "Tune"},
              {"violinFile", "SharedSongs/" + folder + "/tune.mid"}}},
            {"getAllUserInfo", {{"uid", owner.uid}}}};
    };
    // Bo's data is tried with Ann's session and with none. callAs() gives null for a refused call.
    for (const auto& [function, parameters] : writesFor(bo)) {
        EXPECT_EQ(backend.callAs(ann.session, function, parameters), nullptr) << function;
        EXPECT_EQ(backend.callAs("", function, parameters), nullptr) << function;
    }
    for (const auto& [function, parameters] : writesFor(ann))
        EXPECT_NE(backend.callAs(ann.session, function, parameters), nullptr) << function;

    // Bo's account shows no trace of the attempts: the country is still "DE" and not "FR", and
    // there is neither experience nor a record.
    const Json bosAccount = backend.callAs(bo.session, "getAllUserInfo", {{"uid", bo.uid}});
    EXPECT_EQ(bosAccount["user"], (Json{{"displayName", "Bo"}, {"countryCode", "DE"}}));
    EXPECT_THAT(bosAccount["records"], IsEmpty());
    const Json standings =
        backend.callAs(bo.session, "getChallengeRecord", {{"startedTime", startedTime}});
    // Ann's own calls succeeded, so she alone appears here and among the shared songs. A second
    // entry would mean that one of the refused calls had been stored after all.
    ASSERT_EQ(standings.size(), 1u);
    EXPECT_EQ(standings[0]["user"]["displayName"], "Ann");
    const Json shared = backend.callAs(bo.session, "getSharedSongs", {});
    ASSERT_EQ(shared.size(), 1u);
    EXPECT_EQ(shared[0]["owner"]["displayName"], "Ann");
}

TEST_F(RealBackendTest, TheAppsKeysReachNothingBeyondTheirOwnAccount) {
    const LocalBackend::Player ann = backend.addPlayer("Ann");
    const LocalBackend::Player bo = backend.addPlayer("Bo");
    // Gives Bo a record, so that a read let through by mistake would have something to return.
    backend.callAs(
        bo.session, "updateSongRecord",
        {{"user", bo.pointer}, {"songId", song}, {"scoreType", "scoreViolin"}, {"score", 9}});
    const auto status = [](const HttpResponse& reply) { return reply.status; };
    const auto as = [&](const std::string& session, const std::string& method,
                        const std::string& path, const Json& body = {}) {
        return status(backend.requestAs(session, method, path, body));
    };

    // The whole block runs twice, since being signed in must open no more of these doors than
    // having no session.
    for (const std::string& session : {std::string(), ann.session}) {
        SCOPED_TRACE(session.empty() ? "without a session" : "with Ann's session");
        // Covers whole tables, a single foreign user and the schema list; the app gets such data
        // through cloud functions instead.
        for (const std::string& path : std::vector<std::string>{
                 "classes/_User", "classes/_User/" + bo.uid, "classes/SongRecord",
                 "classes/ChallengeRecord", "classes/SharedSong", "classes/AppVersion", "schemas"})
            EXPECT_EQ(as(session, "GET", path) / 100, 4) << path;
        EXPECT_EQ(as(session, "PUT", "classes/_User/" + bo.uid, {{"displayName", "Hacked"}}) / 100,
                  4);
        EXPECT_EQ(as(session, "POST", "classes/SongRecord", {{"songId", song}}) / 100, 4);
        for (const char* className : {"NewClass", "_Installation", "_Role"})
            EXPECT_EQ(
                as(session, "POST", std::string("classes/") + className, {{"name", "a"}}) / 100, 4)
                << className;
        // Three places that are not Ann's to write: the song catalogue, the shared-songs folder of
        // Bo and his pictures.
        EXPECT_EQ(status(backend.upload(session, "Songs/" + std::string(song) + "/" + song, "x")) /
                      100,
                  4);
        EXPECT_EQ(status(backend.upload(session, "SharedSongs/Tune_" + bo.uid + "/tune.mid", "x")) /
                      100,
                  4);
        EXPECT_EQ(status(backend.upload(session, "SharedPictures/" + bo.uid + "/a.png", "x")) / 100,
                  4);
    }
    const Json sessions =
        Json::parse(backend.requestAs(ann.session, "GET", "classes/_Session", {}).body);
    // Listing sessions may be refused, which leaves no "results" and nothing to check, or may
    // return rows, which then have to be her own.
    for (const Json& row : sessions.value("results", Json::array()))
        EXPECT_EQ(row["user"]["objectId"], ann.uid);

    // Her own user takes the sign-in fields, of their kind and size; the rest is the server's.
    EXPECT_EQ(as(ann.session, "PUT", "classes/_User/" + ann.uid, {{"displayName", "Annie"}}), 200);
    // Experience and country change through cloud functions only, the social id is not the
    // player's to set, and a name of 10,000 characters is too long.
    const Json refusedChanges[] = {{{"exp", 1'000'000}},
                                   {{"countryCode", "FR"}},
                                   {{"facebookId", "1"}},
                                   {{"displayName", std::string(10'000, 'A')}}};
    for (const Json& change : refusedChanges)
        EXPECT_EQ(as(ann.session, "PUT", "classes/_User/" + ann.uid, change) / 100, 4) << change;
    // A code of three letters, a country name of 1,000 characters, and a number where text
    // belongs.
    const Json badKinds[] = {
        {{"uid", ann.uid}, {"countryCode", "DEU"}},
        {{"uid", ann.uid}, {"countryCode", "DE"}, {"countryName", std::string(1'000, 'x')}},
        {{"uid", ann.uid}, {"countryCode", 49}}};
    for (const Json& parameters : badKinds)
        EXPECT_EQ(backend.callAs(ann.session, "updateUserCountryCode", parameters), nullptr)
            << parameters;
    // A negative amount would lower the total, so it is refused even for the player's own account.
    EXPECT_EQ(backend.callAs(ann.session, "updateUserExp", {{"uid", ann.uid}, {"amount", -5}}),
              nullptr);
    // After all the refusals only the permitted change of name is visible.
    EXPECT_EQ(backend.callAs(ann.session, "getAllUserInfo", {{"uid", ann.uid}})["user"],
              (Json{{"displayName", "Annie"}, {"countryCode", "DE"}}));

    const std::string png = LocalBackend::picture();
    EXPECT_EQ(status(backend.upload(ann.session, "SharedPictures/" + ann.uid + "/a.png", png)),
              201);
    // A guest adds a sharing picture, but replaces none and stores nothing else.
    const std::string guests = "SharedPictures/guests/";
    // The first upload takes the name and the second finds it taken, hence 201 and then 409. The
    // next name is free, but its content is no PNG, hence 400.
    const std::string picture = guests + std::string(32, 'a') + ".png";
    EXPECT_EQ(status(backend.upload("", picture, png)), 201);
    EXPECT_EQ(status(backend.upload("", picture, png)), 409);
    EXPECT_EQ(status(backend.upload("", guests + std::string(32, 'b') + ".png", "<svg/>")), 400);
    EXPECT_EQ(status(backend.upload("", guests + "a.mid", png)) / 100, 4);
    // Fetched without a session, as reading the catalogue needs none; the refusals above concern
    // writing.
    const std::string part = backend.deployment().storage.url + "Songs/" + song + "/" + song;
    EXPECT_TRUE(backend.fetch({.url = part}).isSuccess()) << "the catalogue is still read";
}

TEST_F(RealBackendTest, OnlySigningInMakesASession) {
    const LocalBackend::Player ann = backend.addPlayer("Ann");
    const auto sessions = [&] { return backend.request("GET", "classes/_Session", {})["results"]; };
    // The one session that adding Ann created, used below as the target of the attempts to change
    // and delete it.
    const std::string own = sessions().at(0)["objectId"];
    const auto as = [&](const std::string& session, const std::string& method,
                        const std::string& path, const Json& body = {}) {
        return backend.requestAs(session, method, path, body).status;
    };
    // The note works as a marker: had any attempt reached the table, it would show up in a row
    // there.
    const Json forged{{"user", ann.pointer}, {"note", "a year long"}};
    for (const std::string& session : {std::string(), ann.session}) {
        EXPECT_EQ(as(session, "POST", "classes/_Session", forged) / 100, 4);
        EXPECT_EQ(as(session, "POST", "sessions", forged) / 100, 4);
        EXPECT_EQ(as(session, "PUT", "classes/_Session/" + own, {{"note", "x"}}) / 100, 4);
        EXPECT_EQ(as(session, "DELETE", "classes/_Session/" + own) / 100, 4);
        EXPECT_EQ(as(session, "POST", "upgradeToRevocableSession") / 100, 4);
        const Json batch{
            {"requests",
             {{{"method", "POST"}, {"path", "/parse/classes/_Session"}, {"body", forged}}}}};
        // A batch can succeed as a whole while its parts are refused, so the body is checked here
        // and not the status.
        EXPECT_THAT(backend.requestAs(session, "POST", "batch", batch).body,
                    Not(HasSubstr("sessionToken")));
    }
    // The same single session is left, without the marker, and the next call shows that it still
    // works.
    ASSERT_EQ(sessions().size(), 1u);
    EXPECT_FALSE(sessions()[0].contains("note"));
    EXPECT_NE(backend.callAs(ann.session, "getAllUserInfo", {{"uid", ann.uid}}), nullptr);
    EXPECT_EQ(as(ann.session, "GET", "sessions/me"), 200) << "a player still sees their own";

    // Adding the same name again finds the same account but opens a second session, as on another
    // device. Logging out ends only the session that asks, so the count goes from 2 back to 1.
    const LocalBackend::Player again = backend.addPlayer("Ann");
    EXPECT_EQ(again.uid, ann.uid);
    EXPECT_EQ(sessions().size(), 2u);
    EXPECT_EQ(as(ann.session, "POST", "logout"), 200);
    EXPECT_EQ(sessions().size(), 1u);
}

TEST_F(RealBackendTest, APlayersPictureIsAnAddressOfTheWeb) {
    const LocalBackend::Player ann = backend.addPlayer("Ann");
    const LocalBackend::Player bo = backend.addPlayer("Bo");
    const std::string picture = "https://example.org/ann.png";
    // Other schemes, an address without a scheme, one with a space, and one that is too long: 20
    // characters before the repeated letter plus 2030 make 2050.
    const std::string notPictures[] = {
        "file:///etc/passwd",          "javascript:alert(1)",
        "ftp://example.org/ann.png",   "//example.org/ann.png",
        "https://example.org/a b.png", "https://example.org/" + std::string(2030, 'a')};
    // Each address is tried on both ways into the record, a change to an existing account and a
    // new sign-up.
    for (const std::string& address : notPictures) {
        EXPECT_EQ(backend.requestAs(ann.session, "PUT", "classes/_User/" + ann.uid,
                                    {{"photoUrl", address}})
                          .status /
                      100,
                  4)
            << address;
        EXPECT_EQ(backend.signUp("Cy", {{"photoUrl", address}}).status / 100, 4) << address;
    }
    // The same sign-up with a proper address succeeds, so the refusals above were due to the
    // address. It also shows that no earlier attempt had created Cy.
    EXPECT_EQ(backend.signUp("Cy", {{"photoUrl", picture}}).status, 201);
    EXPECT_EQ(
        backend.requestAs(ann.session, "PUT", "classes/_User/" + ann.uid, {{"photoUrl", picture}})
            .status,
        200);

    // One stored before the rule held is not handed to the players' apps.
    backend.request("PUT", "classes/_User/" + bo.uid, {{"photoUrl", "file:///etc/passwd"}});
    // The scores of 20 and 10 settle the order on the board, so entry 0 is Ann and entry 1 is Bo.
    for (const LocalBackend::Player& player : {ann, bo})
        backend.callAs(player.session, "updateSongRecord",
                       {{"user", player.pointer},
                        {"songId", song},
                        {"scoreType", "scoreViolin"},
                        {"score", player.uid == ann.uid ? 20 : 10}});
    const Json board = backend.callAs(ann.session, "getLeaderboardData", {{"songId", song}});
    ASSERT_EQ(board["listGlobal"].size(), 2u);
    EXPECT_EQ(board["listGlobal"][0]["user"]["photoUrl"], picture);
    EXPECT_EQ(board["listGlobal"][1]["user"]["displayName"], "Bo");
    // Bo stays on the board with his name; only the unusable address is left out.
    EXPECT_FALSE(board["listGlobal"][1]["user"].contains("photoUrl"));
}

TEST_F(RealBackendTest, OnlyTheMasterKeyStoresIntoTheCatalogue) {
    const LocalBackend::Player ann = backend.addPlayer("Ann");
    const auto put = [&](const std::vector<std::string>& names, const NameValuePairs& headers) {
        std::string url = backend.deployment().storage.url;
        // Each name is encoded by itself, so a slash inside one stays part of it: "a/b" travels as
        // "a%2Fb". The server then sees a name that is not plain and answers 400 even with the
        // right key.
        for (const std::string& name : names)
            url = joinUrl(url, percentEncode(name));
        return backend.fetch({.method = "PUT", .url = url, .headers = headers, .body = "MThd new"})
            .status;
    };
    const std::vector<std::string> part = {"Songs", song, std::string("viola_") + song};
    // A player's session is known but not allowed to do this, hence 403; a wrong or an empty key
    // gives 401.
    EXPECT_EQ(put(part, {{"X-Parse-Session-Token", ann.session}}), 403);
    EXPECT_EQ(put(part, {{"X-Parse-Master-Key", backend.masterKey() + "x"}}), 401);
    EXPECT_EQ(put(part, {{"X-Parse-Master-Key", ""}}), 401);
    EXPECT_EQ(put({"Songs", "a/b", "c.rmid"}, {{"X-Parse-Master-Key", backend.masterKey()}}), 400)
        << "still plain names only";
    EXPECT_EQ(put(part, {{"X-Parse-Master-Key", backend.masterKey()}}), 201);
    const HttpResponse stored =
        backend.fetch({.url = backend.deployment().storage.url + join(part, "/")});
    // Eight characters were sent, so comparing up to sixteen also notices anything left behind
    // them.
    EXPECT_EQ(stored.body.substr(0, 16), "MThd new");
}

TEST_F(RealBackendTest, NoKeyOrTokenReachesALogOrAFile) {
    // Set before the start, which reads it. With logging on there is something to search, and the
    // check for "updateUserExp" proves it.
    isDebugMode = true;
    ::testing::internal::CaptureStderr();
    startOnNewDevice();
    signIn(google, "Bo");
    signIn(facebook, "Ann");
    play(700);
    // Read while the app runs and after the Facebook sign-in, which provides the token.
    const std::string token = online().facebook.getCurrentAccessToken().value_or("");
    // Quitting first means that whatever the app logs or writes while closing is searched too.
    quit();
    const std::string onDevice = ::testing::internal::GetCapturedStderr() + allFilesIn(documents());

    EXPECT_THAT(onDevice, HasSubstr("updateUserExp")) << "debug mode logs the requests";
    const Deployment& keys = backend.deployment();
    const std::string session = credentials().load(Session::credentialName).value();
    for (const std::string& secret :
         {token, session, keys.backend.applicationId, keys.backend.restKey, backend.masterKey(),
          std::string("password")})
        EXPECT_EQ(onDevice.find(secret), std::string::npos);
    // This file carries the app's own keys and addresses, so the master key must not be among
    // them.
    EXPECT_THAT(readFile(backend.deploymentFile()).value(), Not(HasSubstr(backend.masterKey())));
    // PostgreSQL's write-ahead log records changes as they are made, so a token would turn up here
    // even if its row had been overwritten since. Finding the song first shows that stored text is
    // readable in it.
    const std::string database = allFilesIn(backend.dataFolder() / "database/pg_wal");
    EXPECT_NE(database.find(song), std::string::npos);
    EXPECT_EQ(database.find(token), std::string::npos) << "only the provider's id is kept";
    EXPECT_EQ(database.find("access_token"), std::string::npos);
}

} // namespace
} // namespace virelle::test
