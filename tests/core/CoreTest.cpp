/*
 * Drives the core services through the TestCore fixture: the error guard, the choice of the first
 * scene, and the loading of saved files. Results are observed through signals connected with the
 * fixture's owner, through the current scene's name, or by reading the files back. Order matters
 * here: handlers are connected before the call that fires them, and files are written before the
 * load that reads them.
 */
#include "core/ErrorGuard.h"
#include "core/RuntimeState.h"
#include "core/SceneManager.h"
#include "core/score/MaxScores.h"
#include "core/settings/ApplicationSettings.h"
#include "core/songs/CachedLists.h"
#include "core/songs/SongFiles.h"
#include "engine/Runtime.h"
#include "engine/scene/SceneAdapter.h"
#include "plugins/analytics/Analytics.h"
#include "support/Frames.h"
#include "support/TestCore.h"

#include <gmock/gmock.h>

namespace virelle::test {
namespace {

// As a member of the derived struct, owner is destroyed before the TestCore base that holds the
// signals connected with it.
struct CoreTest : testing::Test, TestCore {
    Scope owner;
};

TEST_F(CoreTest, TheGuardTurnsAnErrorIntoAnEventAndNoResult) {
    std::vector<AnalyticsEvent> events;
    int unblocked = 0;
    plugins.analytics.recorded.connect(owner, [&](const auto& event) { events.push_back(event); });
    core.guard.hideActivityIndicator.connect(owner, [&] { ++unblocked; });

    // The inner guard catches the error and returns an empty optional, which value_or turns into
    // -1. The outer guard then sees an ordinary return of -1, so there is one event and one
    // unblocking, not two.
    const auto outer = core.guard.run("Songbook", "show", [&] {
        const auto failing = []() -> int { throw std::runtime_error("no rows"); };
        return core.guard.run("Songbook", "fill", failing).value_or(-1);
    });
    EXPECT_EQ(outer, -1);
    EXPECT_EQ(unblocked, 1);
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].name, "App Error");
    EXPECT_EQ(events[0].attributes, (AnalyticsAttributes{{"Action", "Songbook - fill"},
                                                         {"Message", "Songbook: fill: no rows"}}));
}

TEST_F(CoreTest, TheFirstSceneIsTheChallengeOnceElseTheLastPlayMode) {
    Runtime runtime({});
    for (const char* name : {"PlayFun", "PlayWithChords"})
        scenes().define(name, [] { return std::make_unique<Scene>(); });
    std::string opened;
    core.sceneManager.gotoChallengeScene.connect(owner, [&](auto back) { opened += "<" + back; });
    // Gives the text left by the challenge signal, then the current scene's name. std::exchange
    // empties opened, so a "<" in a later result can come from that start alone.
    const auto start = [&] {
        core.sceneManager.goToLastModeOnStart();
        runFrames(300ms);
        return std::exchange(opened, "") + scenes().currentSceneName();
    };

    // Set once and not again: the second start shows no "<", so the first one has used the flag
    // up.
    core.state.gotoChallengeScene = true;
    EXPECT_EQ(start(), "<PlayFun");
    // A saved mode that names no defined scene falls back to PlayFun.
    core.settings.lastMode = "no such scene";
    EXPECT_EQ(start(), "PlayFun");
    core.sceneManager.saveLastMode("PlayWithChords");
    // Loading again before the start shows that the mode was stored and not merely kept in memory.
    core.settings.loadSettings();
    EXPECT_EQ(start(), "PlayWithChords");
}

TEST_F(CoreTest, NoDamagedFileStopsLoadingOrTouchesAnother) {
    const Path documents = platform.folders.documents;
    const char* const names[] = {"Settings", "Score.data", "Songs.data", "TopSongs.data",
                                 "SharedSongs.data"};
    const char* const damages[] = {"",
                                   R"({"check":"9a1)",
                                   "\x89\xFE\x01\x7F noise",
                                   "12345",
                                   R"([null, {"a": 1}, [[]]])",
                                   R"({"a": {"scoreViolin": [], "revision": {}}, "b": 1})"};
    // Five files times six damages make 30 rounds. Each round rewrites all five files, so nothing
    // carries over from the damage before.
    for (const char* damaged : names) {
        for (const char* damage : damages) {
            for (const char* name : names)
                putFile(documents / name, name == damaged ? damage : R"({"language": "pt"})");
            core.settings.loadSettings();
            core.maxScores.loadScoreData();
            core.songFiles.loadSongData();
            core.cachedLists.loadTopHitList();
            core.cachedLists.loadSharedSongData();

            // damaged and names[0] are pointers into the same array, so this compares identity,
            // not text: the language is missing just when Settings is the damaged file.
            EXPECT_EQ(core.settings.language.has_value(), damaged != names[0]);
            EXPECT_FALSE(core.maxScores.getMaxScore({.file = "a"}));
            // The left side short-circuits, so the damaged file is not read here; the other four
            // must still end as they were written.
            for (const char* name : names)
                EXPECT_TRUE(name == damaged || readFile(documents / name)->ends_with("\"pt\"}"));
        }
    }
}

} // namespace
} // namespace virelle::test
