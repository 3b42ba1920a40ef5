/*
 * Checks that the app starts and keeps its other data when one stored file is spoilt, and that it
 * copes with links, folders and pipes lying where its files belong. storeEverything() fills the
 * documents folder in one run of the app, useTheApp() starts the app again as a player would, and
 * storedFiles() takes a picture of the folder that can be compared or put back. The parameterised
 * test repeats this for each stored file with the kind of damage that its parameter inflicts. What
 * passes between the runs is the folder on disk, so both helpers end with quit().
 */
#include "core/Core.h"
#include "core/SceneNames.h"
#include "core/score/MaxScores.h"
#include "core/settings/ApplicationSettings.h"
#include "core/songs/CachedLists.h"
#include "core/songs/SongFiles.h"
#include "core/store/LocalStore.h"
#include "engine/Runtime.h"
#include "engine/scene/SceneAdapter.h"
#include "music/SongCollections.h"
#include "online/Online.h"
#include "online/account/User.h"
#include "online/community/LeaderboardData.h"
#include "screens/SceneParams.h"
#include "screens/shell/RateReminder.h"
#include "screens/shell/notices/PopupBookkeeping.h"
#include "support/LoopbackServer.h"
#include "support/ScreenTest.h"

#include <nlohmann/json.hpp>
#include <sys/stat.h>

namespace virelle::test {
namespace {

using Files = std::map<std::string, std::string>;

/// What a file holds, out of its envelope if it has one. The app accepts that form too.
Json valueIn(const std::string& content) {
    // Content that is no JSON counts as an empty object, so a MIDI file comes out of the
    // wrong-type damage as "{}". In an envelope "data" is a string that itself holds JSON, hence
    // the second parse. The envelope is not put back afterwards, so altered values reach the app
    // without a check beside them.
    const Json value = parseJson(content).value_or(Json::object());
    return value.contains("check") ? Json::parse(value["data"].get<std::string>()) : value;
}

/// Gives another type to all that lies `depth` levels down, and to each plain value above.
Json withWrongTypes(Json value, int depth) {
    // Containers are entered until the depth is used up, and what is met there is replaced whole.
    // With depth 1, {"a":{"b":1}} becomes {"a":[7,null,"x"]}; with depth 9 the same value becomes
    // {"a":{"b":{"a":"b"}}}. An empty container above that depth stays as it is.
    if (value.is_structured() && depth > 0) {
        for (Json& member : value)
            member = withWrongTypes(member, depth - 1);
        return value;
    }
    // The replacement is itself a number, but one far outside the range of the integer types.
    if (value.is_string())
        return -1e300;
    // The nested braces make an object with the member "a", not an array, because the inner pair
    // starts with a string.
    if (value.is_number())
        return {{"a", "b"}};
    return value.is_object() ? Json::array({7, nullptr, "x"}) : Json("text");
}

std::string noise(std::size_t size) {
    Random random(size);
    std::string bytes(size, '\0');
    // The bytes cover the full range from 0 to 255, so zeros and invalid UTF-8 can occur among
    // them.
    for (char& byte : bytes)
        byte = static_cast<char>(random.integer(0, 255));
    return bytes;
}

// One way to spoil a file: `inflict` gets the healthy content and returns what is to be written in
// its place. The name appears in test output through PrintTo.
struct Damage {
    std::string name;
    std::function<std::string(const std::string& content)> inflict;
};

void PrintTo(const Damage& damage, std::ostream* out) {
    *out << damage.name;
}

Damage wrongTypes(const std::string& name, int depth) {
    return {name,
            [depth](auto& content) { return withWrongTypes(valueIn(content), depth).dump(); }};
}

// GetParam() may be called only from the TEST_P: the TEST_F that uses this fixture under its other
// name runs without a parameter.
class DamagedFileTest : public ScreenTest, public testing::WithParamInterface<Damage> {
protected:
    /// A player of long standing, who has every file that the app keeps.
    void storeEverything() {
        start({.settings = [this](SettingValues& settings) { fill(settings); }});
        Core& core = services().core;
        User& user = services().online.user;
        user.userData = {{.uid = "ann", .providerId = Provider::Facebook, .facebookId = "1"}};
        user.userData.exp = 900;
        user.userData.completedDailySong[song.file] = date;
        user.playedSongs[song.file].violin = {.score = 300, .star = 2};
        // The friend's records are taken from the player's own, so playedSongs has to be filled
        // before this line.
        user.friendData["2"] = {.facebookId = "2", .name = "Ben", .records = user.playedSongs};
        user.saveUserData();
        user.savePlayedSongs();
        user.saveFriendData();
        // The ranking is built before saveRankData() is called, and after the records and the
        // friend have been set.
        user.buildUserRankBySong();
        user.saveRankData();

        const LeaderboardList rows{{.scoreViolin = 300, .user = user.userData}};
        core.cachedLists.saveLeaderboardToLocal(song.file,
                                                LeaderboardData{rows, rows, rows}.toJson());
        core.cachedLists.topHitList = {song.file};
        core.cachedLists.saveTopHitList();
        core.cachedLists.storeRevision(song);
        core.cachedLists.saveAllSharedSongData({{"a", {{"title", "Air"}, {"revision", 2}}}});
        core.cachedLists.saveFirebaseUserData({{"ann", {{"displayName", "Ann"}}}});
        core.maxScores.setMaxScore(song.file, song);
        core.songFiles.saveSongData();
        core.store.saveData({{"a.mid", {{"isValid", true}}}}, "downloadedData.rem");
        services().rateReminder.addPlayCount(1);
        PopupBookkeeping(core.store, services().platform.calendar).recordUpdateCheck();
        // A real song from the resources serves as the recording, so the healthy state holds a
        // MIDI file with proper content.
        const auto midi = readFile(services().platform.folders.resources / "songs" / song.file);
        putFile(documents() / "records/Air.mid", midi.value());
        putFile(documents() / "AnalyticsQueue.json", R"(["v=1&t=event"])");
        quit();
    }

    void fill(SettingValues& settings) const {
        settings.showTutorialPlayFun = true;
        settings.showTutorialPlayNote = true;
        settings.language = "en";
        settings.lastMode = sceneNames::playFun;
        settings.stringOptIndex = settings.funModeStringOptIndex = StringsPosition::Top;
        settings.zoomPlayNote = 1;
        settings.zoomHaveFun = {.x = 700, .y = 200};
        settings.chordsTable = std::vector<ChordRecord>(1);
        settings.recentPlayed = {song.file};
        settings.favoriteSongs = {song};
        settings.dailySong = song.file;
        // The start time is stored at a thousandth of the scale that remainDailySong uses below,
        // so the two must not be exchanged.
        settings.dailySongStartedTime = date / 1000;
        settings.remainDailySong = {.server = date, .device = date};
    }

    /// Starts the app as a player would, and opens the screens that show what is stored.
    void useTheApp() {
        start({.scene = "",
               .options =
                   [](AppOptions& options) {
                       options.platform.deployment.analytics.url = LoopbackServer::refusingUrl();
                   },
               .isFirstLaunch = true});
        waitUntil([this] { return !topPopup().empty(); });
        // Which popup comes first can differ from run to run. If it is the language page, it has
        // to be answered, or the wait for the first scene would not end.
        if (topPopup() == "PopupLanguageFirstLaunch") {
            wait(1s);
            tap("GET STARTED");
        }
        waitForFirstScene();
        EXPECT_EQ(look().scene, sceneNames::playFun);
        scenes().openOverlay(sceneNames::globalLeaderboard,
                             {.params = LeaderboardParams{song.file}});
        wait(100ms);
        // Surviving is not enough: an error that the app caught and logged on the way also fails
        // the run.
        EXPECT_THAT(takeAppErrors(), testing::IsEmpty());
        quit();
    }

    // The keys are paths relative to the documents folder, so they can be joined to it again when
    // a file is put back. Folders are passed over, but the files in them are included.
    Files storedFiles() const {
        Files files;
        for (const auto& file : std::filesystem::recursive_directory_iterator(documents())) {
            if (file.is_regular_file())
                files[file.path().lexically_relative(documents())] = readFile(file).value();
        }
        return files;
    }

    const SongRecord song = songCollections::tutorialSong();
};

TEST_P(DamagedFileTest, TheAppStartsAndTheOtherFilesKeepTheirContents) {
    storeEverything();
    useTheApp();
    // The picture is taken after one ordinary run, so that changes which such a run makes by
    // itself are not later blamed on the damage.
    const Files healthy = storedFiles();
    // Guards the loop below: if the set-up stored fewer files, the test would otherwise pass while
    // checking less.
    ASSERT_GE(healthy.size(), 17u) << testing::PrintToString(healthy);

    for (const auto& [damaged, content] : healthy) {
        SCOPED_TRACE("damaged: " + damaged);
        // The round before may have left its damaged file, or a rewritten one, behind. Putting
        // everything back first keeps one damaged file per round.
        for (const auto& [name, healthyContent] : healthy)
            putFile(documents() / name, healthyContent);
        putFile(documents() / damaged, GetParam().inflict(content));

        useTheApp();

        Files after = storedFiles();
        for (const auto& [name, healthyContent] : healthy) {
            // Every run adds its events to the queue.
            if (name != damaged && name != "AnalyticsQueue.json") {
                // Indexing the map gives an empty string for a file that has vanished, so a loss
                // shows up as a difference here.
                EXPECT_EQ(after[name], healthyContent) << name;
            }
        }
    }
}

using HostileFilesTest = DamagedFileTest;

// Someone with access to the documents folder lays traps at the names that the app writes.
TEST_F(HostileFilesTest, WhatLiesAtTheAppsNamesIsNeverWrittenThroughNorWaitedOn) {
    storeEverything();
    useTheApp();
    const TemporaryFolder outside;
    const Path secret = putFile(outside / "secret", "kept");
    std::vector<std::string> names{"sharing_picture.png", "Grant.data"};
    for (const auto& [name, content] : storedFiles())
        names.push_back(name);
    for (std::size_t index = 0; index < names.size(); ++index) {
        // The kinds of trap take turns: index 0 gets a link, 1 a folder, 2 a pipe, 3 a link again.
        // Opening a pipe normally blocks until the other end is opened, so an app that did so
        // would hang here. Removing a name that does not exist yet is no error.
        const Path at = documents() / names[index];
        std::filesystem::remove(at);
        if (index % 3 == 0)
            std::filesystem::create_symlink(secret, at);
        else if (index % 3 == 1)
            std::filesystem::create_directory(at);
        else
            ASSERT_EQ(::mkfifo(at.c_str(), 0600), 0) << at;
    }
    std::filesystem::create_directory(documents() / ".draft-0");
    ASSERT_EQ(::mkfifo((documents() / ".draft-1").c_str(), 0600), 0);
    std::filesystem::create_symlink(secret, documents() / ".draft-2");
    putFile(documents() / "leaderboard" / ".draft-3", "left by a killed run");

    start({.scene = "", .isFirstLaunch = true});
    waitUntil([this] { return topPopup() == "AndroidDialog"; });
    EXPECT_TRUE(
        sees("Your progress could not be saved yet. The game will keep trying while it runs."));
    tap("OK", 1s);
    tap("GET STARTED");
    waitForFirstScene();
    EXPECT_EQ(look().scene, sceneNames::playFun);
    quit();
    // Writing through a link would have changed this content. The count below shows that nothing
    // was created beside the file either.
    EXPECT_EQ(readFile(secret), "kept");
    EXPECT_EQ(listFolder(outside.path()).size(), 1u);
    EXPECT_TRUE(std::filesystem::is_fifo(documents() / ".draft-1"));
    EXPECT_FALSE(std::filesystem::exists(documents() / "leaderboard" / ".draft-3"));
}

// With five kinds of damage and at least 17 stored files, the loop body runs 5 × 17 = 85 times or
// more. Depth 1 spoils the members just below the top, while depth 9 keeps the containers above it
// and spoils the plain values inside.
INSTANTIATE_TEST_SUITE_P(
    Each, DamagedFileTest,
    testing::Values(Damage{"emptied", [](auto&) { return ""; }},
                    Damage{"cut short", [](auto& text) { return text.substr(0, text.size() / 2); }},
                    Damage{"noise", [](auto& text) { return noise(text.size()); }},
                    wrongTypes("members of wrong types", 1),
                    wrongTypes("values of wrong types", 9)));

} // namespace
} // namespace virelle::test
