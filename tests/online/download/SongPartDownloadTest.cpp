/*
 * Runs song part downloads against a loopback HTTP server and compares the whole list of callback
 * arguments, so that a missing or repeated call fails just like a wrong one.
 */
#include "online/download/SongPartDownload.h"

#include "core/songs/SongFiles.h"
#include "support/LoopbackServer.h"
#include "support/TestCore.h"

#include <gtest/gtest.h>

namespace virelle::test {
namespace {

struct SongPartDownloadTest : testing::Test {
    SongPartDownloadTest() {
        // The entry is keyed "a_rmid", yet the tests ask for "a.rmid". Only the viola path is
        // filled in, and "b.rmid" gets no entry at all.
        test.core.songFiles.songOnlineData["a_rmid"].viola.storagePath =
            "Songs/a.rmid/viola_a.rmid";
    }

    struct Answer {
        bool isSuccess;
        std::string file;
        int index;
        bool operator==(const Answer&) const = default;
    };

    std::vector<Answer> download(const std::string& songId, int index) {
        std::vector<Answer> answers;
        parts.download(songId, index, {owner, [&](bool isSuccess, const std::string& file, int at) {
                                           answers.push_back({isSuccess, file, at});
                                       }});
        // The callback writes to the local list by reference, so the requests have to end before
        // the return.
        test.platform.finishRequests();
        return answers;
    }

    LoopbackServer server;
    // The lambda asks the server for its address, so the server has to be declared, and thereby
    // built, first.
    TestCore test{[this](PlatformOptions& options) {
        options.deployment.storage.url = server.url("/storage/");
    }};
    SongPartDownload parts{test.core};
    Scope owner;
};

TEST_F(SongPartDownloadTest, TheCallbackRunsOnceWithTheFileOrTheFailure) {
    server.on("/storage/Songs/a.rmid/viola_a.rmid", {.body = "MThd viola"});
    EXPECT_EQ(download("a.rmid", 2), (std::vector<Answer>{{true, "viola_a.rmid", 2}}));
    EXPECT_EQ(readFile(test.platform.folders.documents / "songs/viola_a.rmid"), "MThd viola");

    // As above no status is given, so only the body, which no longer begins with "MThd", can
    // reveal the failure.
    server.on("/storage/Songs/a.rmid/viola_a.rmid", {.body = "<html>not found</html>"});
    const std::pair<std::string, int> failures[] = {
        {"a.rmid", 2}, {"a.rmid", 3}, {"a.rmid", 0}, {"a.rmid", 4}, {"b.rmid", 1}};
    for (const auto& [songId, index] : failures) {
        EXPECT_EQ(download(songId, index), (std::vector<Answer>{{false, "", index}}))
            << songId << " " << index;
    }
    EXPECT_EQ(readFile(test.platform.folders.documents / "songs/viola_a.rmid"), "MThd viola")
        << "a failed download keeps the part that was there";
}

} // namespace
} // namespace virelle::test
