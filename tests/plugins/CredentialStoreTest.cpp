/*
 * Tests the credential store that falls back to a file when no secret service can be reached. Most
 * checks open a second store on the same file, so they see what was written to disk and not what
 * the first store holds in memory. The rest places links, pipes and files with wider permissions
 * where the store expects its own file. In those cases loading finds nothing, while saving puts a
 * private regular file in their place.
 */
#include "engine/system/Log.h"
#include "plugins/credentials/FileCredentialStore.h"
#include "plugins/credentials/SecretServiceStore.h"
#include "support/TemporaryFolder.h"

#include <gmock/gmock.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <functional>

namespace virelle::test {
namespace {

namespace fs = std::filesystem;

/// A bus that nobody listens on, and no display to start one on.
void withoutSecretService() {
    // The environment belongs to the whole process, so the change also holds for tests that run
    // later in it.
    setenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/virelle-bus", 1);
    unsetenv("DISPLAY");
}

struct FileCredentialStoreTest : ::testing::Test {
    /// What a store opened anew, as at the next start, finds.
    std::optional<std::string> nextStartLoads(const std::string& name) const {
        return FileCredentialStore(file, log).load(name);
    }

    // Looks at the entry itself and does not follow a link, so a link can't borrow the permissions
    // of its target.
    fs::perms permissions() const { return fs::symlink_status(file).permissions(); }

    TemporaryFolder documents;
    // Built from the folder above it, which therefore has to be declared first.
    Path file = documents / FileCredentialStore::fileName;
    Log log{false};
};

TEST_F(FileCredentialStoreTest, WithoutASecretServiceTheSecretsOutliveTheRunForThePlayerAlone) {
    withoutSecretService();
    EXPECT_EQ(SecretServiceStore::connect(), nullptr);
    const auto store = makeCredentialStore(documents.path(), log);
    EXPECT_TRUE(store->isPersistent());
    EXPECT_TRUE(store->save("backend.session", "r:1"));
    EXPECT_TRUE(store->save("identity.refresh", "t:1"));
    // Saving a name again replaces its value and has to leave the other name untouched.
    EXPECT_TRUE(store->save("backend.session", "r:2"));
    EXPECT_EQ(permissions(), fs::perms::owner_read | fs::perms::owner_write);

    EXPECT_EQ(nextStartLoads("backend.session"), "r:2");
    EXPECT_EQ(nextStartLoads("identity.refresh"), "t:1");
    store->erase("backend.session");
    EXPECT_EQ(nextStartLoads("backend.session"), std::nullopt);
    EXPECT_EQ(nextStartLoads("identity.refresh"), "t:1");
    EXPECT_THAT(listFolder(documents.path()), ::testing::SizeIs(1)) << "no draft is left";
}

TEST_F(FileCredentialStoreTest, ALinkInTheFilesPlaceIsNeitherFollowedNorWrittenThrough) {
    const TemporaryFolder elsewhere;
    const std::string planted = R"({"backend.session": "r:planted"})";
    const Path target = putFile(elsewhere / "target.json", planted);
    // The target is private to its owner, so being reached through a link is the only reason left
    // to refuse it.
    fs::permissions(target, fs::perms::owner_read | fs::perms::owner_write);
    fs::create_symlink(target, file);

    FileCredentialStore store(file, log);
    EXPECT_EQ(store.load("backend.session"), std::nullopt);
    EXPECT_TRUE(store.save("backend.session", "r:mine"));
    // The save replaced the link and did not write through it, so the target keeps its text.
    EXPECT_EQ(readFile(target), planted);
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(file)));
    EXPECT_EQ(permissions(), fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(nextStartLoads("backend.session"), "r:mine");
}

TEST_F(FileCredentialStoreTest, AFileThatOthersMayReadOrAPipeIsTakenForEmpty) {
    const std::string stored = R"({"backend.session": "r:1", "count": 2})";
    const struct {
        const char* name;
        std::function<bool(const Path&)> place;
        bool isTrusted;
    } cases[] = {
        {"the player's own", [](const Path&) { return true; }, true},
        {"readable by the group", [](const Path& at) { return ::chmod(at.c_str(), 0640) == 0; },
         false},
        {"readable by anybody", [](const Path& at) { return ::chmod(at.c_str(), 0604) == 0; },
         false},
        {"a pipe", [](const Path& at) { return fs::remove(at) && ::mkfifo(at.c_str(), 0600) == 0; },
         false},
        // Only a privileged run can give a file away.
        {"another user's", [](const Path& at) { return ::chown(at.c_str(), 4321, 4321) == 0; },
         false},
    };
    for (const auto& [name, place, isTrusted] : cases) {
        SCOPED_TRACE(name);
        // The previous case may have left a pipe, and opening that for writing would block, so
        // each case starts from a new file.
        fs::remove(file);
        putFile(file, stored);
        fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write);
        // Giving a file away fails without privileges, and the case is then skipped. For a
        // privileged run a failed setup counts as a test failure.
        if (!place(file)) {
            EXPECT_NE(::geteuid(), 0u);
            continue;
        }
        EXPECT_EQ(nextStartLoads("backend.session"),
                  isTrusted ? std::optional<std::string>("r:1") : std::nullopt);
        // The number 2 is not turned into "2", not even in the file that is otherwise accepted.
        EXPECT_EQ(nextStartLoads("count"), std::nullopt) << "a secret is a text";
    }
    // A sign-in after that writes a file of the player's own, whatever the old one allowed.
    fs::remove(file);
    // The file is readable by others again, so this shows that saving doesn't inherit the old
    // permissions.
    putFile(file, stored);
    ::chmod(file.c_str(), 0644);
    EXPECT_TRUE(FileCredentialStore(file, log).save("backend.session", "r:2"));
    EXPECT_EQ(permissions(), fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(nextStartLoads("backend.session"), "r:2");
}

} // namespace
} // namespace virelle::test
