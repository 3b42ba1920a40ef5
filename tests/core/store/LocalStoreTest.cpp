/*
 * Tests what the store does with files that are sealed, edited, damaged, foreign or half written.
 * A protected value is wrapped together with a check, and loading gives both the content and
 * whether it was tampered with, so an absent file can be told from a spoilt one. Failed writes are
 * retried while frames run, which is why the full-disk test runs them. A real child process is
 * killed in mid-save to show that a file changes as a whole or not at all.
 */
#include "core/store/LocalStore.h"

#include "core/store/Settings.h"
#include "engine/Runtime.h"
#include "engine/io/AtomicFile.h"
#include "engine/io/Text.h"
#include "support/Frames.h"
#include "support/FullDisk.h"
#include "support/TestPlatform.h"

#include <gmock/gmock.h>
#include <nlohmann/json.hpp>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>

namespace virelle::test {
namespace {

struct LocalStoreTest : testing::Test {
    void save(const Json& value) { store.saveData(value, "Data", Protection::Protected); }
    StoredData load() const { return store.loadData("Data", Protection::Protected); }
    Json trusted() const {
        const StoredData data = load();
        return data.trusted().json();
    }

    TestPlatform platform;
    LocalStore store{platform};
    const Path file = platform.folders.documents / "Data";
};

// Players' files must stay readable by every later version, so the envelope is pinned to the byte.
TEST_F(LocalStoreTest, WritesTheEnvelopeThatEarlierVersionsWrote) {
    // The value travels as JSON text inside a string. The check also depends on the device, so the
    // pinned one holds for the test platform's default id.
    save({{"exp", 150}});
    EXPECT_EQ(readFile(file),
              R"({"check":"7d693c3986ac72b1d5b67efb7b271fc1","data":"{\"exp\":150}","warning":)"
              R"("Do not try to modify this data, otherwise it will be discarded by the game!"})");
    EXPECT_EQ(trusted(), Json({{"exp", 150}}));
}

TEST_F(LocalStoreTest, TellsDamageFromAbsence) {
    save({{"exp", 150}});
    const std::string sealed = *readFile(file);
    const Json empty = Json::object();
    // A file as short as "[1]" counts as absent, while "[12]" is read. JSON without an envelope is
    // accepted, but an envelope with no check is tampered with, although its value can still be
    // read.
    const struct {
        std::string content;
        Json value;
        bool isTampered;
    } cases[] = {
        {"", empty, false},
        {"[1]", empty, false},
        {"[12]", Json::array({12}), false},
        {R"({"exp":9})", {{"exp", 9}}, false},
        {replaceAll(sealed, ":150", ":950"), {{"exp", 950}}, true},
        {R"({"data":"[12]"})", Json::array({12}), true},
        {R"({"data":{},"check":5})", empty, true},
        {sealed.substr(0, sealed.size() / 2), empty, true},
        {"\xFF\x01noise", empty, true},
    };
    for (const auto& [content, value, isTampered] : cases) {
        putFile(file, content);
        const StoredData data = load();
        EXPECT_EQ(data.value().json(), value) << content;
        EXPECT_EQ(data.isTampered(), isTampered) << content;
    }
}

// Such files cost no more than reading them, and the player starts afresh.
TEST_F(LocalStoreTest, AFileTooLongOrTooDeepIsDamage) {
    // The first text is deeply nested as well as long, the second is flat and merely long.
    for (const std::string& content :
         {std::string(50'000'000, '['), "[\"" + std::string(17'000'000, 'x') + "\"]"}) {
        putFile(file, content);
        const StoredData data = load();
        EXPECT_EQ(data.value().json(), Json::object());
        EXPECT_TRUE(data.isTampered());
    }
}

TEST_F(LocalStoreTest, AFileFromAnotherDeviceIsTampered) {
    save({{"exp", 150}});
    TestPlatform other([](auto& options) { options.system.deviceId = "another"; });
    EXPECT_TRUE(
        LocalStore(other).loadData("Data", Protection::Protected, file.parent_path()).isTampered());
}

TEST_F(LocalStoreTest, FailedWritesAreReportedAndTheNextOneIsMade) {
    Scope owner;
    int warnings = 0;
    platform.log.printed.connect(owner, [&](std::string_view) { ++warnings; });
    std::vector<bool> results;
    // A folder that does not exist, a way out of the documents, an absolute path and lastly a good
    // name, which must still work after three failures.
    for (const Path& name : {Path("missing/a"), Path("../a"), platform.root / "a", Path("a")})
        store.saveData(1234, name, Protection::Plain, [&](bool ok) { results.push_back(ok); });
    EXPECT_THAT(results, testing::ElementsAre(false, false, false, true));
    EXPECT_EQ(warnings, 3);
    EXPECT_FALSE(isFile(platform.root / "a"));
}

TEST_F(LocalStoreTest, WithAFullDiskTheOldValueStaysAndTheNewestIsWrittenOnceThereIsRoom) {
    Runtime runtime{{}};
    Scope owner;
    int failures = 0;
    store.firstWriteFailed.connect(owner, [&] { ++failures; });
    save("old value");
    auto disk = std::make_optional<FullDisk>(1000);
    save(std::string(5000, 'x'));
    // Takes the place of the 5000 characters as the value waiting to be written; those are
    // dropped.
    save(std::string(6000, 'y'));
    runFrames(5s);
    EXPECT_EQ(trusted(), "old value");
    // Failed attempts leave no draft beside the old file.
    EXPECT_EQ(listFolder(platform.folders.documents).size(), 1u);
    EXPECT_TRUE(store.hasUnsavedWrites());

    disk.reset();
    runFrames(3s);
    EXPECT_FALSE(store.hasUnsavedWrites());
    const StoredData restarted = LocalStore(platform).loadData("Data", Protection::Protected);
    EXPECT_EQ(restarted.trusted().json(), std::string(6000, 'y'));
    // Both saves failed, and the retries with them, but the signal was sent once.
    EXPECT_EQ(failures, 1);
}

TEST_F(LocalStoreTest, KilledWhileSavingItHoldsTheOldValueOrTheNew) {
    // Different lengths and letters, so a mixed or shortened file matches neither.
    const Json values[] = {std::string(3000, 'a'), std::string(9000, 'b')};
    save(values[0]);
    for (int round = 0; round < 200; ++round) {
        const pid_t writer = ::fork();
        ASSERT_GE(writer, 0);
        if (writer == 0) {
            // The parent waits for this stop before it continues the child, so the random delay of
            // up to 6 ms does not include the time the fork takes. The loop below has no end: the
            // child must not return into the test runner.
            std::raise(SIGSTOP);
            for (std::size_t turn = 0;; ++turn)
                save(values[turn % 2]);
        }
        ::waitpid(writer, nullptr, WUNTRACED);
        ::kill(writer, SIGCONT);
        ::usleep(static_cast<useconds_t>(platform.random.integer(0, 6000)));
        ::kill(writer, SIGKILL);
        ::waitpid(writer, nullptr, 0);
        // The child has been reaped by now, so nothing writes to the file any more.
        const Json found = trusted();
        ASSERT_TRUE(found == values[0] || found == values[1]) << "round " << round;
    }
    // What the killed writers left goes at the next start.
    AtomicFile::removeLeftoverDrafts(platform.folders.documents);
    EXPECT_EQ(listFolder(platform.folders.documents).size(), 1u) << "drafts pile up";
}

TEST_F(LocalStoreTest, KeyValueSettingsKnowTheirFirstRunAndSaveOnRequest) {
    Settings first(store);
    // The third argument saves at once; the next value stays in memory, so the second object falls
    // back on 0 for it.
    first.set("saved", 1, true);
    first.set("unsaved", 2);
    const Settings second(store);
    EXPECT_TRUE(first.firstRun());
    EXPECT_FALSE(second.firstRun());
    EXPECT_EQ(second.get("saved", 0), 1);
    EXPECT_EQ(second.get("unsaved", 0), 0);
}

} // namespace
} // namespace virelle::test
