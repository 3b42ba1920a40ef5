/*
 * Starts the app with the developer harness in place of its usual first scene and checks what the
 * chosen launchers print, send, write and show. A test first fills the fixture's deployment,
 * resources, game network and prepareMore, because startHarness reads them while the app starts.
 * After that it looks at the collected log lines, at the requests that reached a loopback server,
 * at files in the documents folder or at the scene. Several tests also check that no value of the
 * deployment, such as a key or an address, turns up in the log.
 */
#include "screens/harness/Harness.h"

#include "core/Core.h"
#include "core/Device.h"
#include "core/language/Localizer.h"
#include "core/settings/ApplicationSettings.h"
#include "core/songs/SongFiles.h"
#include "engine/Platform.h"
#include "engine/Runtime.h"
#include "engine/io/Json.h"
#include "engine/scene/SceneAdapter.h"
#include "music/SongCollections.h"
#include "music/SongData.h"
#include "music/midi/MidiConversions.h"
#include "music/midi/MidiReader.h"
#include "online/Online.h"
#include "online/ParseCloud.h"
#include "online/account/User.h"
#include "screens/harness/Launchers.h"
#include "screens/harness/ServiceRequests.h"
#include "support/FakeGameNetwork.h"
#include "support/LocalBackend.h"
#include "support/LoopbackServer.h"
#include "support/MidiSketch.h"
#include "support/ScreenTest.h"
#include "support/SourceTree.h"

#include <nlohmann/json.hpp>

namespace virelle::test {
namespace {

using namespace ::testing;
using test::TrackSketch;

/// The harness on a copy of the language files, which it rewrites at each start.
class HarnessTest : public ScreenTest {
protected:
    // The folder and the path are ready when this body runs, since members are made first. The
    // copy creates the lang folder and keeps the source tree's own files from being rewritten.
    HarnessTest() { std::filesystem::copy(sourceTree() / "assets" / "lang", languages); }

    // Starts the app with the named launchers and returns once a scene stands and no change is
    // under way. With no names only the harness's own start routine runs. The fixture's members
    // are read here, so setting them afterwards has no effect on this start.
    void startHarness(std::vector<std::string> launchers = {},
                      ScreenInfo screen = ScreenInfo::phone()) {
        start({.scene = "",
               .screen = screen,
               .options =
                   [this, launchers](AppOptions& options) {
                       // The launcher names are captured by value, while the deployment, folders
                       // and game network are read through the fixture at the moment the options
                       // are filled in.
                       options.platform.debugMode = true;
                       options.platform.deployment = deployment;
                       options.harness = {.launchers = launchers,
                                          .languageFolder = languages,
                                          .gameNetwork = gameNetwork};
                       if (resources)
                           options.platform.folders.resources = *resources;
                   },
               .prepare =
                   [this](Services& services) {
                       // The log is connected before the launchers run, so their first lines are
                       // collected too. The lines of a second start are added to the old ones
                       // unless the test clears the list.
                       services.platform.log.printed.connect(
                           listening, [this](std::string_view line) { prints.emplace_back(line); });
                       // Runs after the log is connected and before the launchers, so a test can
                       // change songs, settings or files that they will read.
                       if (prepareMore)
                           prepareMore(services);
                   }});
        waitUntil([] { return !scenes().currentSceneName().empty() && !scenes().isChanging(); });
    }

    bool printed(const std::string& part) const {
        // Looks for a part of a line among all lines so far. To tell a line from a longer one with
        // the same beginning, a test compares whole lines instead.
        return std::ranges::any_of(
            prints, [&](const std::string& line) { return line.find(part) != std::string::npos; });
    }

    TemporaryFolder folder;
    // Built from the folder above it, so the two must keep this order.
    Path languages = folder / "lang";
    Deployment deployment;
    /// In place of the app's own resource folder.
    std::optional<Path> resources;
    std::function<void(Services&)> prepareMore;
    // Null stands for a device that has no game network.
    GameNetwork* gameNetwork = nullptr;
    Owner listening;
    std::vector<std::string> prints;
};

TEST_F(HarnessTest, StartsInPlaceOfTheLoadingSceneAndRewritesTheBosnianFile) {
    LoopbackServer backend;
    backend.on("/parse/functions/checkServerAlive", {.body = R"({"result":true})"});
    deployment.backend = {
        .url = backend.url("/parse/"), .applicationId = "APP-ID", .restKey = "REST-KEY"};
    // The probe goes to the same address as the backend, so its request may carry the keys. The
    // test with two servers below covers the other case.
    deployment.harness = {.probeUrl = backend.url("/parse/"), .masterKey = "MASTER-KEY"};
    startHarness();
    wait(1s);
    EXPECT_EQ(scenes().currentSceneName(), Harness::sceneName);
    const auto firstWith = [this](const std::string& part) {
        return std::ranges::find_if(
            prints, [&](const std::string& line) { return line.find(part) != std::string::npos; });
    };
    const auto edited = firstWith("edited 15 lines");
    const auto sending = firstWith("Sending Request to:\tfunctions/checkServerAlive");
    ASSERT_NE(sending, prints.end());
    // If the edit had not been printed, its position would be the end of the list and this
    // comparison would fail as well.
    EXPECT_LT(edited, sending) << "the Bosnian file is rewritten before the probe goes out";
    // The marker, the answer's text, then the whole answer as a table.
    const auto marker = std::find(sending, prints.end(), "response");
    ASSERT_GE(std::distance(marker, prints.end()), 3);
    EXPECT_EQ(marker[1], R"({"result":true})");
    EXPECT_THAT(marker[2], AllOf(StartsWith("{\n"), HasSubstr("status = 200"),
                                 HasSubstr(R"(response = "{"result":true}")")));
    for (const std::string& line : prints) {
        // The loopback address stands for the server's address, which must stay out of the log
        // just like the keys.
        for (const std::string secret : {"APP-ID", "REST-KEY", "MASTER-KEY", "127.0.0.1"})
            EXPECT_THAT(line, Not(HasSubstr(secret)));
    }
    const auto requests = backend.requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].method, "POST");
    // The request has an empty body although its content type is JSON.
    EXPECT_EQ(requests[0].body, "");
    EXPECT_EQ(requests[0].headers.at("x-parse-application-id"), "APP-ID");
    EXPECT_EQ(requests[0].headers.at("x-parse-rest-api-key"), "REST-KEY");
    EXPECT_EQ(requests[0].headers.at("x-parse-master-key"), "MASTER-KEY");
    EXPECT_EQ(requests[0].headers.at("content-type"), "application/json");
}

TEST_F(HarnessTest, TwoStartsLeaveTheBosnianFileByteForByteAndReadableByAll) {
    const Path bosnian = languages / "bs.json";
    const auto permissions = std::filesystem::status(bosnian).permissions();
    startHarness();
    const std::optional<std::string> once = readFile(bosnian);
    // The first start must really have changed the file. Otherwise the comparison after the second
    // start would hold even if the edit did nothing.
    ASSERT_NE(once, readFile(sourceTree() / "assets/lang/bs.json"));
    quit();
    startHarness();
    EXPECT_EQ(readFile(bosnian), once);
    // Rewriting a file by replacing it can lose its permission bits, so they are compared with
    // those from before the first start.
    EXPECT_EQ(std::filesystem::status(bosnian).permissions(), permissions);
}

TEST_F(HarnessTest, SendsTheBackendKeysToNoOtherServer) {
    LoopbackServer own;
    LoopbackServer other;
    deployment.backend = {.url = own.url("/parse/"), .applicationId = "APP-ID", .restKey = "KEY"};
    // The probe is pointed at a server that is not the backend. The call must still arrive there
    // under that server's own path, but with none of the three key headers.
    deployment.harness = {.probeUrl = other.url("/violin/"), .masterKey = "MASTER-KEY"};
    startHarness();
    wait(1s);
    const auto requests = other.requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].path, "/violin/functions/checkServerAlive");
    EXPECT_THAT(requests[0].headers, AllOf(Not(Contains(testing::Key("x-parse-application-id"))),
                                           Not(Contains(testing::Key("x-parse-rest-api-key"))),
                                           Not(Contains(testing::Key("x-parse-master-key")))));
}

TEST_F(HarnessTest, CallsTheBackendAndTheDatabaseWithTheFixtures) {
    LoopbackServer server;
    server.on("/parse/functions/registerUser", {.body = R"({"result":{}})"});
    server.on("/db/", {.body = R"({"s1":{"songId":"s1","title":"Air","status":1}})"});
    // The users query needs a reply of its own beside the general one for the database, because
    // its answer is read as a table of users with exp values.
    server.on("/db/Users", {.body = R"({"u1":{"exp":42},"u2":{"exp":31}})"});
    deployment.backend = {.url = server.url("/parse/"), .applicationId = "APP-ID"};
    deployment.database = {.url = server.url("/db/")};
    deployment.harness = {.socialNetworkId = "1234567890123456",
                          .cloudUserId = "CLOUDUSER0123456789012345678",
                          .translatorName = "Fixture Translator",
                          .translatorEmail = "fixture@example.org"};
    startHarness({"translator-sign-up", "shared-songs", "challenge-high-score", "users-query"});
    // The launchers work side by side, so the test waits for both the end of the sign-up and the
    // last user's line before it reads the requests.
    waitUntil([&] { return printed("done.........") && printed("exp = \t31"); });
    EXPECT_TRUE(printed("exp = \t42"));
    wait(1s);
    const auto requests = server.requests();
    const auto signUp = std::ranges::find(requests, "/parse/functions/registerUser",
                                          &LoopbackServer::Request::path);
    ASSERT_NE(signUp, requests.end());
    EXPECT_EQ(signUp->method, "POST");
    const auto body = parseJson(signUp->body);
    ASSERT_TRUE(body);
    EXPECT_EQ((*body)["_name"], "Fixture Translator");
    EXPECT_EQ((*body)["email"], "fixture@example.org");
    EXPECT_EQ((*body)["userLang"], services().core.localizer.getLanguage());
    // Only the length of the password and of the user name is checked, since neither is among the
    // fixtures.
    EXPECT_EQ((*body)["password"].get<std::string>().size(), 32u);
    EXPECT_EQ((*body)["username"].get<std::string>().size(), 32u);
    EXPECT_TRUE(std::ranges::any_of(
        requests, [](const auto& request) { return request.path.starts_with("/db/ShareSong"); }));
    const auto query = std::ranges::find_if(
        requests, [](const auto& request) { return request.path.starts_with("/db/Users"); });
    ASSERT_NE(query, requests.end());
    // The field name travels in quotation marks, encoded as %22. The query starts at 30 and takes
    // at most 20 users, and both users in the reply, with 42 and 31, lie within it.
    EXPECT_THAT(query->query, AllOf(HasSubstr("orderBy=%22exp%22"), HasSubstr("startAt=30"),
                                    HasSubstr("limitToFirst=20")));
    // The launchers put the fixture account into the user data in memory, with Facebook as its
    // provider.
    EXPECT_EQ(services().online.user.userData.firebaseId, deployment.harness.cloudUserId);
    EXPECT_EQ(services().online.user.userData.providerId, Provider::Facebook);
    for (const std::string& value : deployment.values()) {
        EXPECT_FALSE(printed(value)) << value;
    }
    EXPECT_THAT(takeAppErrors(), IsEmpty());
}

TEST_F(HarnessTest, LooksUpTheFixtureAccountByItsSocialNetworkId) {
    LoopbackServer server;
    server.on("/parse/functions/getInfoByFacebookId",
              {.body = R"({"result":{"records":[{"songId":"s1","scoreViolin":5,"objectId":"o1",)"
                       R"("createdAt":"c","updatedAt":"u","__type":"Object","className":"R"}]}})"});
    // A real picture from the app's resources, because the download is only counted as done once
    // an avatar file exists.
    server.on("/graph/", {.body = readFile(Folders::standard().resources / "icon.png").value()});
    deployment.backend = {.url = server.url("/parse/"), .applicationId = "APP-ID"};
    deployment.facebook.graphUrl = server.url("/graph/");
    deployment.harness = {.socialNetworkId = "1234567890123456"};
    startHarness({"info-by-social-network-id", "avatar"});
    const Path avatar =
        services().platform.folders.documents / "avatars" / "1234567890123456_avatar.jpg";
    // Both results are needed before the checks: the record in the log and the picture in the
    // documents folder. They come from separate requests and may finish in either order.
    waitUntil([&] { return printed("scoreViolin") && isFile(avatar); });
    const auto requests = server.requests();
    const auto info = std::ranges::find(requests, "/parse/functions/getInfoByFacebookId",
                                        &LoopbackServer::Request::path);
    ASSERT_NE(info, requests.end());
    EXPECT_EQ(parseJson(info->body), (Json{{"facebookId", "1234567890123456"}}));
    // The table holds the record without the fields that every stored object has.
    const auto table = std::ranges::find_if(prints, [](const std::string& line) {
        return line.find("scoreViolin") != std::string::npos && line.starts_with("{");
    });
    ASSERT_NE(table, prints.end());
    for (const char* field : {"__type", "className", "createdAt", "objectId", "updatedAt"})
        EXPECT_THAT(*table, Not(HasSubstr(field)));
    EXPECT_THAT(*table, HasSubstr("songId"));

    // A picture that cannot be had is answered too.
    server.on("/graph/999", {.status = 404});
    std::vector<std::optional<Path>> missing;
    services().online.parseCloud.downloadAvatar("999", listening,
                                                [&](const auto& file) { missing.push_back(file); });
    waitUntil([&] { return !missing.empty(); });
    // The extra second would bring a second answer to light. The caller must get exactly one, and
    // it must be empty.
    wait(1s);
    EXPECT_THAT(missing, ElementsAre(std::nullopt));
    for (const std::string& value : deployment.values())
        EXPECT_FALSE(printed(value)) << value;
}

TEST_F(HarnessTest, PrintsAnAnswerWithoutRecordsAsItCame) {
    LoopbackServer server;
    server.on("/parse/functions/getInfoByFacebookId",
              {.body = R"({"result":{"objectId":"o1","count":0}})"});
    deployment.backend = {.url = server.url("/parse/"), .applicationId = "APP-ID"};
    deployment.harness = {.socialNetworkId = "1234567890123456"};
    startHarness({"info-by-social-network-id"});
    waitUntil([&] { return printed("count = 0"); });
    const auto table = std::ranges::find_if(prints, [](const std::string& line) {
        return line.find("count = 0") != std::string::npos;
    });
    // The fixture's id is printed as "<fixture>", so a reader can see where it was used without
    // seeing its value.
    EXPECT_THAT(*table, AllOf(HasSubstr("<fixture> = "), HasSubstr(R"(objectId = "o1")")));
    EXPECT_FALSE(printed("1234567890123456"));
}

TEST_F(HarnessTest, MergesTheBackendsScoresOnlyIntoTheSignedInPlayersOwnAccount) {
    // The first pass signs in as the account that the fixture names and the second as somebody
    // else. Only the first may write to the database.
    for (const bool isOwn : {true, false}) {
        SCOPED_TRACE(isOwn);
        LoopbackServer server;
        server.on("/parse/functions/getInfoByFacebookId",
                  {.body = R"({"result":{"records":[{"songId":"s1","scoreViolin":5}]}})"});
        // JSON null stands for a database that has no scores yet, so nothing there can outrank the
        // backend's score.
        server.on("/db/", {.body = "null"});
        deployment.backend = {.url = server.url("/parse/"), .applicationId = "APP-ID"};
        deployment.database = {.url = server.url("/db/")};
        deployment.harness = {.socialNetworkId = "1234567890123456",
                              .cloudUserId = "CLOUDUSER0123456789012345678"};
        prepareMore = [isOwn](Services& services) {
            UserData& data = services.online.user.userData;
            data.firebaseId = isOwn ? "CLOUDUSER0123456789012345678" : "SOMEBODYELSE";
            data.facebookId = "1234567890123456";
            // The user data is saved as well as set, so a later load from the store finds the same
            // account.
            services.online.user.saveUserData();
        };
        startHarness({"merge"});
        const auto written = [&] {
            return std::ranges::any_of(server.requests(), [](const auto& request) {
                return request.method == "PUT" &&
                       request.path.starts_with("/db/Records/s1/CLOUDUSER0123456789012345678");
            });
        };
        // A write that should come can be waited for. One that must not come can only be given
        // time, here two seconds.
        if (isOwn)
            waitUntil(written);
        else
            wait(2s);
        EXPECT_EQ(written(), isOwn);
        // For somebody else's account the launcher stops before it even asks the backend for the
        // scores.
        EXPECT_EQ(std::ranges::count(server.requests(), "/parse/functions/getInfoByFacebookId",
                                     &LoopbackServer::Request::path),
                  isOwn ? 1 : 0);
        quit();
    }
}

TEST_F(HarnessTest, SignsInToTheGameNetworkAndShowsTheAchievements) {
    // Lives on the test's stack, and the harness gets only a pointer to it, so it must exist
    // before the start and for as long as the app runs.
    FakeGameNetwork network;
    network.friends = {{"p1", "Friend One"}};
    gameNetwork = &network;
    startHarness({"game-network-sign-in"});
    EXPECT_THAT(network.providers, ElementsAre(GameNetwork::Provider::GooglePlayGames));
    EXPECT_TRUE(printed("success................"));
    EXPECT_TRUE(printed("requestCallback response"));
    // Signing in leads on to the achievements and the friends, so one launcher covers the whole
    // chain.
    EXPECT_EQ(network.achievementsShown, 1);
    EXPECT_TRUE(printed("Friend One"));
}

TEST_F(HarnessTest, AGameNetworkThatFailsOrIsMissingPrintsTheError) {
    FakeGameNetwork network;
    network.initError = "SIGN_IN_REQUIRED";
    // The first pass has a network that refuses, and the second has none. Both must end in the
    // same kind of error line.
    for (GameNetwork* device :
         {static_cast<GameNetwork*>(&network), static_cast<GameNetwork*>(nullptr)}) {
        gameNetwork = device;
        prints.clear();
        startHarness({"game-network-sign-in"});
        EXPECT_TRUE(printed("Error Code:\t"));
        EXPECT_FALSE(printed("success"));
        quit();
    }
    // The lines are cleared at the start of each pass, so what is left after the loop belongs to
    // the pass without a network.
    EXPECT_TRUE(std::ranges::find(prints, "Error Code:\tthis device has no game network") !=
                prints.end());
    EXPECT_EQ(network.achievementsShown, 0);
}

TEST_F(HarnessTest, ChecksTheLanguageFilesAndImportsTheirTextsOneAtATime) {
    LoopbackServer server;
    server.on("/parse/functions/addToTranslateCommunity", {.body = R"({"result":{}})"});
    deployment.backend = {.url = server.url("/parse/"), .applicationId = "APP-ID"};
    deployment.harness = {.translatorEmail = "fixture@example.org"};
    startHarness({"language-verify", "language-import"});
    // Three requests show that the import goes on by itself after an answer. The first two are
    // then compared to see that it moves to another text instead of repeating one.
    waitUntil([&] { return server.requests().size() >= 3; });
    EXPECT_TRUE(printed("----------------checking language:"));
    const auto requests = server.requests();
    const auto first = parseJson(requests[0].body);
    ASSERT_TRUE(first);
    EXPECT_EQ((*first)["email"], "fixture@example.org");
    EXPECT_TRUE((*first)["keyName"].is_string());
    EXPECT_TRUE((*first)["valueText"].is_string());
    EXPECT_NE(requests[0].body, requests[1].body);
    // The expected line is built from the text that was really sent, so the test does not depend
    // on which language entry comes first.
    EXPECT_TRUE(printed("String " + (*first)["valueText"].get<std::string>() +
                        " has been imported to database"));
    EXPECT_FALSE(printed("fixture@example.org"));
}

TEST_F(HarnessTest, SendsNothingWithoutTheHarnessMember) {
    LoopbackServer server;
    deployment.backend = {.url = server.url("/parse/"), .applicationId = "APP-ID"};
    deployment.database = {.url = server.url("/db/")};
    std::vector<std::string> names;
    // Collects the names from the launcher lists themselves, so a tool added there later is
    // covered without a change here. The language checks work on files and are left out, but the
    // language import does send and stays in.
    for (const auto& group : {toolLaunchers(), facadeLaunchers()}) {
        for (const Launcher& launcher : group) {
            // The game network is the device's, not the deployment's.
            if ((!launcher.name.starts_with("language-") || launcher.name == "language-import") &&
                launcher.name != "game-network-sign-in")
                names.emplace_back(launcher.name);
        }
    }
    startHarness(names);
    wait(2s);
    EXPECT_THAT(server.requests(), IsEmpty());
    // Each launcher prints one refusal. The extra one comes from the probe that the harness makes
    // at each start.
    EXPECT_EQ(std::ranges::count_if(prints,
                                    [](const std::string& line) {
                                        return line.find("so nothing is sent") != std::string::npos;
                                    }),
              static_cast<std::ptrdiff_t>(names.size()) + 1);
}

TEST_F(HarnessTest, EstimatesTheLevelsOfThePopularSongsAndSortsNoMissingFolder) {
    // The level estimate must read its songs without an error, while the sorting finds no oldsongs
    // folder and must neither sort nor create anything.
    startHarness({"level-estimate", "old-songs-sort"});
    EXPECT_TRUE(printed("\tlevel=\t"));
    EXPECT_FALSE(printed("song error"));
    EXPECT_TRUE(printed("no oldsongs folder: nothing sorted"));
    EXPECT_FALSE(printed("create directory"));
}

/// The app's resources, linked, beside files of a test's own.
Path resourcesWith(const Path& root, const std::map<std::string, std::string>& files) {
    std::filesystem::create_directories(root);
    // Links only the entries at the top level, which is enough because a linked folder brings its
    // contents along. Nothing is copied.
    for (const auto& entry : std::filesystem::directory_iterator(Folders::standard().resources))
        std::filesystem::create_symlink(entry.path(), root / entry.path().filename());
    // The write returns an error, so a false value means success.
    for (const auto& [name, bytes] : files)
        EXPECT_FALSE(writeFileAtomically(root / name, bytes)) << name;
    return root;
}

TEST_F(HarnessTest, SplitsTheMelodyOutOfTheFirstTrackIntoTheDocuments) {
    const std::vector<TrackSketch::Note> melody = {{0, 60}, {100, 64}, {200, 67}};
    // The first file's piano track holds the three melody notes and one more, 48 at 50. The second
    // file holds the melody alone and tells the launcher which notes to take out.
    resources = resourcesWith(
        folder / "resources",
        {{"fe_src.mid",
          midiOf({{"tempo"}, {"piano", 0, 0, {{0, 60}, {50, 48}, {100, 64}, {200, 67}}}})},
         {"fe_ref.mid", midiOf({{"tempo"}, {"melody", 40, 0, melody}})}});
    startHarness({"melody-split"});
    EXPECT_TRUE(printed("Split completed, 3 notes moved"));
    const auto output = readFile(services().platform.folders.documents / "output.mid");
    ASSERT_TRUE(output);
    const auto written = readMidi(*output);
    ASSERT_TRUE(written);
    // The tempo track, what is left of the piano and the new melody track make three.
    EXPECT_EQ(toNotes(*written).tracks.size(), 3u);
}

TEST_F(HarnessTest, ChecksEveryPartOfTheCatalogueAndSavesWhatItFound) {
    prepareMore = [](Services& services) {
        // Changes the first song in memory only: without viola and cello, the check has to report
        // a missing instrument as well as a part that loads.
        SongRecord& song = services.core.songData.songs().front();
        song.viola.reset();
        song.cello.reset();
        // Nobody offers a part for download.
        services.core.songFiles.songOnlineData.clear();
    };
    startHarness({"song-part-check"});
    const auto songs = services().core.songData.songs();
    EXPECT_TRUE(printed("total song = " + std::to_string(songs.size())));
    // The callback count reaches the number of songs, so the check has come to the end of the
    // catalogue before SAVE is pressed.
    EXPECT_TRUE(printed("callback index = " + std::to_string(songs.size())));
    tap("SAVE");
    const auto saved = parseJson(
        readFile(services().platform.folders.documents / "TestSongError.txt").value_or(""));
    ASSERT_TRUE(saved);
    // One entry is saved for each song, also for a song whose parts all loaded.
    EXPECT_EQ(saved->size(), songs.size());
    EXPECT_EQ((*saved)[songs.front().file],
              (Json{{"violin", "existed in local, load success"},
                    {"viola", "this song does not have instrument: viola"},
                    {"cello", "this song does not have instrument: cello"}}));
    EXPECT_THAT(takeAppErrors(), IsEmpty());
}

TEST_F(HarnessTest, WritesTheOlderOrganisationAndTheCurrentSongsAsTables) {
    startHarness({"older-organisation-dump", "current-songs", "new-songs"});
    const Path& documents = services().platform.folders.documents;
    const std::string older = readFile(documents / "SongList.txt").value_or("");
    // Compares the exact opening of the table, with its tabs and line breaks, because the file is
    // meant to be read as text.
    EXPECT_TRUE(older.starts_with("{\n\t{\n\t\tlist =  {\n")) << older.substr(0, 40);
    const std::string current = readFile(documents / "currentSongs.txt").value_or("");
    const SongRecord& first = services().core.songData.songs().front();
    EXPECT_THAT(current, HasSubstr("file = \"" + first.file + "\""));
    // A part that a song does not have is left out of the table instead of being written as an
    // empty name.
    EXPECT_THAT(current, Not(HasSubstr("viola = \"\"")));
    // Every part of the current songs is delivered.
    const auto newSongs = std::ranges::find(prints, "verify new songs");
    ASSERT_NE(newSongs, prints.end());
    // Lines before the marker belong to the check of the current songs, and there no file may be
    // missing. After it missing files are expected, so the two stretches must not be mixed.
    EXPECT_THAT(std::vector(prints.begin(), newSongs), Contains("verify current song data"));
    EXPECT_THAT(std::vector(prints.begin(), newSongs), Not(Contains(HasSubstr("FILE NOT FOUND"))));

    // The seasonal songs' parts are looked for where no such folder is, and named in memory.
    const std::string file = songCollections::christmasEasy().front();
    const std::string stem = file.substr(0, file.find(".rmid"));
    EXPECT_TRUE(printed("FILE NOT FOUND: " + stem + "_viola.rmid"));
    const SongRecord* song = services().core.songData.getSongById(file);
    ASSERT_TRUE(song);
    // The record in memory gets the name of the cello part even though no such file was found.
    EXPECT_EQ(song->cello, stem + "_cello.rmid");
}

TEST_F(HarnessTest, RemovesTheDownloadedSeasonalSongsAndLoadsTheRecording) {
    const std::vector<std::string> seasonal = songCollections::christmasEasy();
    for (const bool isRecorded : {true, false}) {
        prepareMore = [&](Services& services) {
            const Path& documents = services.platform.folders.documents;
            putFile(documents / "songs" / seasonal[0], "MThd");
            // Removes the recording of the pass before, so that the second pass really starts
            // without one.
            std::filesystem::remove(documents / "recordSong.mid");
            if (isRecorded)
                putFile(documents / "recordSong.mid",
                        midiOf({{"tempo"}, {"violin", 40, 0, {{0, 60}, {480, 62}}}}));
        };
        prints.clear();
        startHarness({"collection-clean-up", "recorded-song"});
        EXPECT_FALSE(isFile(services().platform.folders.documents / "songs" / seasonal[0]));
        // Only the first seasonal song was put in place. The second is reported as not removed,
        // with the reason, and that must not stop the clean-up.
        EXPECT_THAT(prints, Contains(seasonal[0] + "\t removed \ttrue"));
        EXPECT_THAT(prints, Contains(seasonal[1] + "\t removed \tfalse\t because there was no "
                                                   "such file"));
        if (isRecorded) {
            EXPECT_THAT(prints, Contains("load song ....\ttrue"));
            // The recording has no ticks per beat of its own in this test, so 480 is what the MIDI
            // sketch writes and the loader reads back.
            EXPECT_TRUE(printed("\ttick_per_beat = 480"));
        } else {
            EXPECT_TRUE(printed("load song ....\tfalse\t"));
        }
        quit();
    }
}

TEST_F(HarnessTest, PlaysASongOfTheSongListInThePrototype) {
    startHarness({"song-list"});
    waitUntil([] { return scenes().currentSceneName() == "TestScene" && !scenes().isChanging(); });
    const std::vector<std::string> texts = look().texts();
    const auto& songs = services().core.songData.songs();
    // The list shows file names without their ending, and which songs are on screen depends on its
    // size and order. So the test looks for a visible song instead of naming one.
    const auto shown = std::ranges::find_if(songs, [&](const SongRecord& song) {
        const std::string name = song.file.substr(0, song.file.find(".rmid"));
        return std::ranges::find(texts, name) != texts.end();
    });
    ASSERT_NE(shown, songs.end());
    tap(shown->file.substr(0, shown->file.find(".rmid")));
    waitUntil([] { return scenes().currentSceneName() == "NewChords" && !scenes().isChanging(); });
    EXPECT_THAT(takeAppErrors(), IsEmpty());
}

TEST_F(HarnessTest, SendsTheTestRequestsAsTheirServicesExpect) {
    LoopbackServer server;
    server.on("/", {.body = R"({"ok":1})"});
    // The backend has a different address from the loopback server, so the requests below can only
    // have come from the harness member's own addresses.
    deployment.backend = {.url = "https://backend.example.org/parse/", .applicationId = "APP-ID"};
    deployment.harness = {.masterKey = "MASTER-KEY",
                          .classesUrl = server.url("/parse"),
                          .classesApplicationId = "FURTHER-ID",
                          .classesRestKey = "FURTHER-KEY",
                          .pushUrl = server.url("/"),
                          .pushRestKey = "PUSH-REST-KEY",
                          .pushAppId = "PUSH-APP-ID",
                          .peopleUrl = server.url("/"),
                          .peopleApiKey = "PEOPLE-KEY",
                          .peoplePersonId = "123456789012345678901"};
    startHarness({"class-read", "push-notification", "people-list"});
    // The routine behind the class read types a body that it sends.
    const Json version = {{"versionCode", "2"}};
    // This object ends with the statement, and its request is still under way by then. Its print
    // function drops the answer, which matters for the count of printed answers further down.
    ServiceRequests(services().platform.deployment, services().platform.network, listening,
                    [](const std::string&) {})
        .sendToFurtherApplication("/1/classes/NewVersions/v1", "PUT", version);
    waitUntil([&] { return server.requests().size() == 4; });
    // The requests have arrived, but their answers still have to come back and be printed.
    wait(1s);
    const auto requests = server.requests();
    // The requests go out side by side, so they may arrive in any order.
    const auto arrivedAt = [&](const std::string& path) {
        const auto found = std::ranges::find(requests, path, &LoopbackServer::Request::path);
        // Throwing ends the test with the path in its message, instead of reading past the end of
        // the list.
        if (found == requests.end())
            throw std::logic_error("nothing at " + path);
        return *found;
    };
    const auto classRead = arrivedAt("/parse/1/classes/NewVersions");
    EXPECT_EQ(classRead.method, "GET");
    EXPECT_EQ(classRead.headers.at("x-parse-application-id"), "FURTHER-ID");
    EXPECT_EQ(classRead.headers.at("x-parse-rest-api-key"), "FURTHER-KEY");
    // The further application has keys of its own. The master key belongs to the backend and must
    // not travel with them, and a read without a body names no content type.
    EXPECT_THAT(classRead.headers, Not(Contains(testing::Key("x-parse-master-key"))));
    EXPECT_THAT(classRead.headers, Not(Contains(testing::Key("content-type"))));
    const auto put = arrivedAt("/parse/1/classes/NewVersions/v1");
    EXPECT_EQ(put.method, "PUT");
    EXPECT_EQ(put.headers.at("content-type"), "application/json");
    EXPECT_EQ(parseJson(put.body), (Json{{"versionCode", "2"}}));

    const auto push = arrivedAt("/api/v1/notifications");
    EXPECT_EQ(push.method, "POST");
    EXPECT_EQ(push.headers.at("authorization"), "Basic PUSH-REST-KEY");
    EXPECT_EQ(push.headers.at("content-type"), "application/json");
    EXPECT_EQ(parseJson(push.body), Json::parse(R"({"app_id": "PUSH-APP-ID",
        "included_segments": ["All"], "headings": {"en": "My Title"},
        "contents": {"en": "My Message"}, "isAndroid": true,
        "data": {"key1": "value1", "key2": "value2"}, "delayed_option": "timezone",
        "delivery_time_of_day": "4:17PM"})"));

    const auto people = arrivedAt("/plus/v1/people/123456789012345678901/people/visible");
    EXPECT_EQ(people.method, "GET");
    EXPECT_EQ(people.query, "key=PEOPLE-KEY");
    EXPECT_EQ(people.headers.at("content-type"), "application/json");

    // The push answer decoded, the others whole; the class read names its path first.
    const auto after = [&](const std::string& marker) {
        const auto found = std::ranges::find(prints, marker);
        // Gives the line after the marker, or an empty text if the marker is missing or is the
        // last line. The comparison then fails without reading outside the list.
        return found == prints.end() || found + 1 == prints.end() ? std::string() : found[1];
    };
    EXPECT_EQ(after("response ========================= "), R"({"ok":1})");
    EXPECT_THAT(after("response =================="), HasSubstr("status = 200"));
    EXPECT_TRUE(printed("/1/classes/NewVersions"));
    // Three launchers and the direct call got an answer. The push launcher prints only the decoded
    // body, and the direct call prints nothing, so two whole answers remain.
    EXPECT_EQ(std::ranges::count_if(prints,
                                    [](const std::string& line) {
                                        return line.starts_with("{\n") &&
                                               line.find(R"(response = "{"ok":1}")") !=
                                                   std::string::npos;
                                    }),
              2)
        << "the class read and the people list print their whole answers";
    for (const std::string& value : deployment.values()) {
        EXPECT_FALSE(printed(value)) << value;
    }
}

TEST_F(HarnessTest, ShowsTheUpdateNoticeOnlyForAListOfVersions) {
    LoopbackServer backend;
    deployment.backend = {.url = backend.url("/parse/"), .applicationId = "APP-ID"};
    const std::pair<LoopbackServer::Reply, std::string> answers[] = {
        // A missing answer ends the print.
        {{.status = 500}, "versions"},
        {{.body = R"({"result": []})"}, "versions\t[]"},
        {{.body = R"({"result": [{"versionCode": "2.1", "changeLogs": "More songs"}]})"},
         "versions\t[{versionCode = 2.1, changeLogs = More songs}]"},
    };
    for (const auto& [answer, print] : answers) {
        SCOPED_TRACE(print);
        backend.on("/parse/functions/checkNewVersions", answer);
        prints.clear();
        startHarness({"update-notice"});
        // Compares the whole line, since "versions" is also the beginning of the other two
        // expected lines. Counting to exactly one also shows that the answer was not printed
        // twice.
        waitUntil([this, &print] { return std::ranges::count(prints, print) == 1; });
        wait(1s);
        EXPECT_TRUE(printed("check new versions"));
        // The expected result follows from the answer: only the one that lists a version holds
        // this text.
        const bool isShown = answer.body.find("More songs") != std::string::npos;
        EXPECT_EQ(topPopup() == "CheckUpdatePopup", isShown);
        EXPECT_EQ(sees("More songs"), isShown);
        quit();
    }
}

TEST_F(HarnessTest, TheTranslationCommunityShowsTheRowsOfItsAnswerOrNothingAtAll) {
    LoopbackServer backend;
    deployment.backend = {.url = backend.url("/parse/"), .applicationId = "APP-ID"};
    const std::pair<LoopbackServer::Reply, bool> answers[] = {
        {{.body = R"({"result": [
            {"keyName": "TITLE_ERROR", "defaultValue": "Error", "translatedValue": "Lỗi",
             "like": 2, "ownerUsername": "lan", "ownerDisplayName": "Lan"},
            {"keyName": "OPTION_OK", "defaultValue": "OK", "like": 0, "ownerUsername": ""}]})"},
         true},
        {{.status = 500}, false},
    };
    for (const auto& [answer, opens] : answers) {
        SCOPED_TRACE(opens);
        backend.on("/parse/functions/getTopTranslationByLang", answer);
        startHarness({"translation-community"});
        wait(2s);
        const auto requests = backend.requests();
        ASSERT_FALSE(requests.empty());
        // Other requests may come first, so the last one is read. It asks for Vietnamese, whatever
        // language the app itself runs in.
        EXPECT_EQ(nlohmann::json::parse(requests.back().body)["userLang"], "vi");
        EXPECT_EQ(look().scene == "TranslationByLanguage", opens);
        // The same four texts are looked for in both passes: all of them after a good answer and
        // none after a failed one.
        for (const char* text : {"Lỗi", "Translated by Lan", "2 Votes", "Not translated"})
            EXPECT_EQ(sees(text), opens) << text;
        quit();
    }
}

TEST_F(HarnessTest, TheDialogStandsItsFirstButtonAtTheLeftAndSaysWhichWasPressed) {
    startHarness({"dialog"});
    waitFor("Report");
    EXPECT_TRUE(sees("Please wait"));
    const Bounds report = boxOf("Report");
    const Bounds cancel = boxOf("CANCEL");
    const Bounds ok = boxOf("OK");
    EXPECT_LT(cancel.right, ok.left);
    // The gap between the first two buttons is far wider than normal spacing, which shows that the
    // first stands at the left edge and does not just lead the row.
    EXPECT_GT(cancel.left - report.right, 100 * dp) << "the first stands apart, at the left";
    EXPECT_GT(ok.right - report.left, 400 * dp) << "the box is 500 dp wide";
    // The indicator keeps every touch off until it goes.
    waitUntil([this] { return !sees("Please wait"); }, 7s);
    tap("Report");
    EXPECT_TRUE(printed("click report"));
    EXPECT_FALSE(printed("click ok"));
}

TEST_F(HarnessTest, TheChordPickerStartsAtTheGivenChordAndPrintsWhatItSends) {
    startHarness({"chord-picker"});
    waitFor("float_btn_add.png");
    tap("float_btn_add.png");
    wait(1s);
    const auto sent = std::ranges::find_if(
        prints, [](const std::string& line) { return line.starts_with("selectChord"); });
    ASSERT_NE(sent, prints.end());
    // The three indexes are those the launcher gives to the picker, and they come back unchanged
    // when the add button is pressed at once. The names of the type and the notes are left open,
    // apart from the label.
    EXPECT_THAT(*sent, StartsWith("selectChord\tadd\trootIndex\t0\ttypeIndex\t1\tchordIndex\t2"
                                  "\troot\tC\ttype\t"));
    EXPECT_THAT(*sent, HasSubstr("\tnotes\t"));
}

/// Standings of a challenge that both exist before the launcher asks.
ChallengeStandings someStandings() {
    return {.records = {{.scoreViolin = 99}}, .songId = "ode_to_joy.rmid", .startTime = 1000};
}

TEST_F(HarnessTest, TheDailyChallengeAsksOnlyForMissingStandingsAndOpensOnlyWithThem) {
    struct Case {
        bool hasStandings;
        /// The answer to a request for the standings.
        LoopbackServer::Reply reply;
        std::string scene;
        bool showsError;
    };
    const Case cases[] = {
        // Were it to ask, it would wait for ever.
        {true, {.fault = LoopbackServer::Fault::Stall}, "DailyChallengeResult", false},
        // An answer without a challenge in it.
        {false, {.body = R"({"results": []})"}, "Harness", true},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.scene);
        LoopbackServer backend;
        backend.on("/parse/", each.reply);
        deployment.backend = {.url = backend.url("/parse/"), .applicationId = "APP-ID"};
        // The case is captured by reference. That holds because the app is started and quit within
        // the same pass of the loop.
        prepareMore = [&each](Services& services) {
            if (each.hasStandings) {
                services.online.challenge.nowChallengeHighScore = someStandings();
                services.online.challenge.lastChallengeHighScore = someStandings();
            }
        };
        startHarness({"daily-challenge"});
        wait(2s);
        EXPECT_EQ(scenes().currentSceneName(), each.scene);
        EXPECT_EQ(sees("An error occurred while processing your request"), each.showsError);
        EXPECT_FALSE(sees("Please wait..."));
        // The result asks for standings of its own once it is open.
        EXPECT_EQ(std::ranges::count(backend.requests(), "/parse/classes/ChallengeSong",
                                     &LoopbackServer::Request::path),
                  1);
        EXPECT_THAT(takeAppErrors(), IsEmpty());
        quit();
    }
}

TEST_F(HarnessTest, TheFirstRunFlagsOfTheFunModeAndTheMidiListStayInMemory) {
    for (const std::string launcher : {"fun-mode", "midi-list"}) {
        SCOPED_TRACE(launcher);
        prepareMore = [](Services& services) {
            ApplicationSettings& settings = services.core.settings;
            // The mode stores the settings as it opens when it is not the last one already, and
            // so does its songbook while the default favourites are missing.
            settings.lastMode = "PlayFun";
            for (const std::string& file : songCollections::defaultFavorites())
                settings.favoriteSongs.push_back({.file = file});
            settings.runAppFirstTime = false;
            settings.showTutorialPlayFun = false;
            settings.showTutorialPlayNote = false;
            settings.showVideoHowToPlay = false;
            // Stores the flags as false, so that a launcher that also saved its own change would
            // leave true behind in the store.
            settings.saveSettings();
        };
        startHarness({launcher});
        waitUntil([] { return scenes().currentSceneName() != Harness::sceneName; });
        wait(1s);
        EXPECT_TRUE(services().core.settings.runAppFirstTime);
        EXPECT_TRUE(services().core.settings.showTutorialPlayFun);
        // Reads the store through settings of its own, apart from the app's. The app's settings
        // say true, and the stored ones must still say false.
        ApplicationSettings stored(services().core.store);
        stored.loadSettings();
        EXPECT_FALSE(stored.runAppFirstTime);
        EXPECT_FALSE(stored.showTutorialPlayFun);
        EXPECT_FALSE(stored.showTutorialPlayNote);
        EXPECT_FALSE(stored.showVideoHowToPlay);
        quit();
    }
}

TEST_F(HarnessTest, WithoutItsDeploymentMemberNothingLeaves) {
    startHarness({"class-read", "push-notification", "people-list"});
    EXPECT_TRUE(printed("the probe's server: not in the deployment's harness member"));
    EXPECT_TRUE(printed("the further application: not in"));
    EXPECT_TRUE(printed("the push vendor: not in"));
    EXPECT_TRUE(printed("the people list: not in"));
    // The edit of the Bosnian file needs no server, so it goes on although each request is
    // refused.
    EXPECT_TRUE(printed("edited 15 lines"));
}

/// The re-upload tool against one server that is both the backend and its storage, and answers a
/// part's download with a MIDI file and its upload with `uploadStatus`.
class HarnessReuploadTest : public HarnessTest {
protected:
    HarnessReuploadTest() {
        // One handler serves both directions: a PUT is an upload, and anything else counts as a
        // download. The status is read at each request, so a test can choose it after the server
        // has started.
        server.handle("/storage/Songs/", [this](const LoopbackServer::Request& request) {
            if (request.method == "PUT")
                return LoopbackServer::Reply{.status = uploadStatus.load()};
            return LoopbackServer::Reply{.status = downloadStatus.load(), .body = "MThd part"};
        });
        deployment.backend = {.url = server.url("/parse/"), .applicationId = "APP-ID"};
        deployment.storage = {.url = server.url("/storage/")};
        deployment.harness = {.masterKey = "MASTER-KEY"};
    }

    /// Writes a table of `count` entries, each the violin part of the catalogue's songs in turn,
    /// with some entries replaced.
    void writeTable(std::size_t count, std::map<std::size_t, Json> replaced = {}) {
        prepareMore = [count, replaced](Services& services) {
            const auto songs = services.core.songData.songs();
            Json table = Json::array();
            for (std::size_t index = 0; index < count; ++index) {
                // Past the end of the catalogue the songs start again from the first, so a table
                // can be longer than the song list.
                const auto found = replaced.find(index);
                table.push_back(found != replaced.end()
                                    ? found->second
                                    : Json{{"songId", songs[index % songs.size()].file},
                                           {"instrument", "violinFile"}});
            }
            EXPECT_FALSE(writeFileAtomically(services.platform.folders.documents / "allSongTable",
                                             table.dump()));
        };
    }

    std::vector<LoopbackServer::Request> requestsFor(const std::string& method) const {
        std::vector<LoopbackServer::Request> found;
        std::ranges::copy_if(server.requests(), std::back_inserter(found),
                             [&](const auto& request) { return request.method == method; });
        return found;
    }

    // A part lies in a folder named after its file, so the same name stands twice in the path.
    // Both are encoded, because a song's file name may hold characters that a path cannot.
    std::string partPath(std::size_t entry) const {
        return "/storage/Songs/" + percentEncode(songAt(entry)) + "/" +
               percentEncode(songAt(entry));
    }

    /// The catalogue's songs, over and over.
    std::string songAt(std::size_t entry) const {
        const auto songs = services().core.songData.songs();
        return songs[entry % songs.size()].file;
    }

    void expectNoDeploymentValuePrinted() const {
        for (const std::string& value : deployment.values())
            EXPECT_FALSE(printed(value)) << value;
    }

    /// Read by the server's thread, so they outlive it.
    std::atomic<int> downloadStatus = 200;
    std::atomic<int> uploadStatus = 201;
    LoopbackServer server;
};

TEST_F(HarnessReuploadTest, StoresEachPartFromEntry178OnWithTheMasterKeyAndSaysWhenItIsDone) {
    // Key 178 is entry 179 in the log. Its instrument is not one that the tool knows, so that
    // entry must be skipped without ending the walk.
    writeTable(180, {{178, {{"songId", "a.rmid"}, {"instrument", "pianoFile"}}}});
    startHarness({"song-reupload"});
    wait(4s);
    EXPECT_THAT(server.requests(), IsEmpty()) << "the walk waits five seconds";
    waitUntil([&] { return printed("reached the end of"); });
    const auto downloads = requestsFor("GET");
    const auto uploads = requestsFor("PUT");
    // The walk covers entries 178 to 180, and with 179 skipped two transfers remain. The checks
    // use 177 and 179, which are the same entries counted from 0.
    ASSERT_EQ(downloads.size(), 2u);
    ASSERT_EQ(uploads.size(), 2u);
    // The 178th entry is the first.
    EXPECT_EQ(downloads[0].path, partPath(177));
    EXPECT_EQ(uploads[0].path, partPath(177));
    EXPECT_EQ(uploads[0].body, "MThd part");
    EXPECT_EQ(uploads[0].headers.at("x-parse-master-key"), "MASTER-KEY");
    EXPECT_EQ(uploads[1].path, partPath(179));
    EXPECT_TRUE(printed("allSongTable\t180"));
    EXPECT_TRUE(printed("entry\t179\tskipped"));
    EXPECT_TRUE(printed("send to firebase storage \tsongs/" + songAt(177)));
    EXPECT_TRUE(printed("reached the end of\tallSongTable\tafter entry\t180"));
    expectNoDeploymentValuePrinted();
    EXPECT_THAT(takeAppErrors(), IsEmpty());
}

TEST_F(HarnessReuploadTest, AnUploadWithoutSuccessEndsTheWalkThere) {
    uploadStatus = 403;
    writeTable(180);
    startHarness({"song-reupload"});
    waitUntil([&] { return printed("uploadToFirebase failed, path = "); });
    // Two more seconds would show a further download if the walk went on after the failed upload.
    wait(2s);
    EXPECT_EQ(requestsFor("PUT").size(), 1u);
    EXPECT_EQ(requestsFor("GET").size(), 1u);
    EXPECT_TRUE(printed("uploadToFirebase failed, path = \tsongs/" + songAt(177)));
    EXPECT_FALSE(printed("reached the end of"));
    expectNoDeploymentValuePrinted();
}

// The first attempt and two retries make three downloads, and the retry message appears only
// before a retry, so twice. With no file in hand nothing may be uploaded.
TEST_F(HarnessReuploadTest, ADownloadThatKeepsFailingIsTriedThreeTimesAndTheWalkStops) {
    downloadStatus = 500;
    writeTable(180);
    startHarness({"song-reupload"});
    waitUntil([&] { return printed("so the walk stops at entry\t178"); });
    wait(2s);
    EXPECT_EQ(requestsFor("GET").size(), 3u);
    EXPECT_THAT(requestsFor("PUT"), IsEmpty());
    EXPECT_EQ(std::ranges::count(prints, "download failed, retry download this song"), 2);
    expectNoDeploymentValuePrinted();
}

TEST_F(HarnessReuploadTest, TheMasterKeyGoesOnlyToTheOwnBackendsStorage) {
    // Only the backend's address changes. The storage stays on the loopback server, so it no
    // longer counts as the backend's own and the upload must go without the master key.
    deployment.backend.url = "https://backend.example.org/parse/";
    // With exactly 178 entries the walk has one part to store and then reaches its end.
    writeTable(178);
    startHarness({"song-reupload"});
    waitUntil([&] { return printed("reached the end of"); });
    const auto uploads = requestsFor("PUT");
    ASSERT_EQ(uploads.size(), 1u);
    EXPECT_THAT(uploads[0].headers, Not(Contains(testing::Key("x-parse-master-key"))));
}

TEST_F(HarnessReuploadTest, StoresIntoTheRealBackendsCatalogueAndPrintsNoneOfItsKeys) {
    LocalBackend backend(EpochMilliseconds{1'767'225'600'000});
    // Replaces the whole deployment that the constructor set, so this test no longer uses the
    // loopback server. The master key has to be added separately.
    deployment = backend.deployment();
    deployment.harness.masterKey = backend.masterKey();
    writeTable(178);
    startHarness({"song-reupload"});
    // Waits for either ending, so a failed transfer shows up in the checks below without using up
    // the full 20 seconds.
    waitUntil([&] { return printed("reached the end of") || printed("failed"); }, 20s);
    EXPECT_TRUE(printed("uploadToFirebase success, download next song"));
    EXPECT_TRUE(printed("reached the end of\tallSongTable\tafter entry\t178"));
    expectNoDeploymentValuePrinted();
    EXPECT_FALSE(printed(backend.masterKey()));
}

TEST_F(HarnessReuploadTest, ATableWithoutEntry178OrWithoutJsonSendsNothing) {
    // The rows are: no file, broken JSON, JSON that is not a list, and a list that is one entry
    // too short. The case without a file stands first, because the loop does not delete a table
    // once it is written.
    const std::pair<std::optional<std::string>, std::string> tables[] = {
        {std::nullopt, "allSongTable\tis not in the documents folder"},
        {"[{\"songId\": ", "allSongTable\tis not a JSON list of entries"},
        {R"({"songId": "a.rmid"})", "allSongTable\tis not a JSON list of entries"},
        {Json(std::vector<Json>(177, Json{{"songId", "a.rmid"}, {"instrument", "violinFile"}}))
             .dump(),
         "allSongTable\thas no entry\t178\tso nothing is sent"},
    };
    for (const auto& [table, print] : tables) {
        prepareMore = [table = table](Services& services) {
            if (table) {
                EXPECT_FALSE(writeFileAtomically(
                    services.platform.folders.documents / "allSongTable", *table));
            }
        };
        startHarness({"song-reupload"});
        // Longer than the five seconds that the walk waits before its first request, so a request
        // that should not be made would have arrived by now.
        wait(6s);
        EXPECT_TRUE(printed(print)) << print;
        EXPECT_THAT(server.requests(), IsEmpty()) << print;
        prints.clear();
        quit();
    }
}

/// Every launcher, as phone and as tablet: each shows its screen, and no error is reported.
class EveryLauncher : public HarnessTest,
                      public WithParamInterface<std::tuple<std::string_view, bool>> {
protected:
    /// A backend that knows of a newer version and of one translation, and of nothing else.
    EveryLauncher() {
        backend.on("/parse/functions/checkNewVersions",
                   {.body = R"({"result": [{"versionCode": "2", "changeLogs": "More songs"}]})"});
        backend.on("/parse/functions/getTopTranslationByLang",
                   {.body = R"({"result": [{"keyName": "TITLE_ERROR", "defaultValue": "Error",
                                            "translatedValue": "Lỗi", "like": 2}]})"});
        deployment.backend = {.url = backend.url("/parse/"), .applicationId = "APP-ID"};
    }

    LoopbackServer backend;
};

TEST_P(EveryLauncher, ShowsItsScreen) {
    const auto [name, isTablet] = GetParam();
    startHarness({std::string(name)}, isTablet ? ScreenInfo::tablet() : ScreenInfo::phone());
    wait(3s);
    EXPECT_TRUE(printed("launch\t" + std::string(name)));
    // These lists hold the launchers that only check, print or send. They must name themselves in
    // the log and raise no error, but they need not show anything.
    auto checks = checkLaunchers();
    std::ranges::copy(catalogueLaunchers(), std::back_inserter(checks));
    std::ranges::copy(toolLaunchers(), std::back_inserter(checks));
    std::ranges::copy(facadeLaunchers(), std::back_inserter(checks));
    std::ranges::copy(fileCheckLaunchers(), std::back_inserter(checks));
    const bool draws =
        std::ranges::none_of(checks, [&](auto& check) { return check.name == name; });
    if (draws) {
        // Either is enough: children in the scene's own view, or objects found by looking at the
        // whole screen, which also covers a launcher that only opens a popup.
        const bool showsSomething =
            scenes().currentScene()->view().numChildren() > 0 || !look().objects.empty();
        EXPECT_TRUE(showsSomething) << name << " shows nothing";
    }
    EXPECT_THAT(takeAppErrors(), IsEmpty());
}

// Returns views and not copies, so the names must live longer than the list they are read from.
std::vector<std::string_view> launcherNames() {
    std::vector<std::string_view> names;
    for (const Launcher& launcher : launchers())
        names.push_back(launcher.name);
    return names;
}

// Each name is combined with false and true, which runs each launcher once as a phone and once as
// a tablet.
INSTANTIATE_TEST_SUITE_P(Harness, EveryLauncher, Combine(ValuesIn(launcherNames()), Bool()),
                         [](const auto& info) {
                             std::string name(std::get<0>(info.param));
                             // GoogleTest allows only letters, digits and underscores in a test's
                             // name, so "song-list" on a tablet becomes "song_list_tablet".
                             std::ranges::replace(name, '-', '_');
                             return name + (std::get<1>(info.param) ? "_tablet" : "_phone");
                         });

} // namespace
} // namespace virelle::test
