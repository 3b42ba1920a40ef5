/*
 * Tests both ways of downloading a file, the single task and the manager with its events and its
 * record of finished files, against a server that can also fail halfway. The helpers start a
 * download, let the platform finish its requests and return what was reported, so each test can
 * compare the reports with the files on disk. Old files must survive a failure, and a partial file
 * must not appear under the final name.
 */
#include "online/download/DownloadManager.h"
#include "online/download/DownloadTask.h"
#include "support/LoopbackServer.h"
#include "support/TestCore.h"

#include <gtest/gtest.h>

namespace virelle::test {
namespace {

using Phase = DownloadEvent::Phase;

struct DownloadTest : testing::Test, TestCore {
    DownloadTest() {
        // The paths stand for one good reply and three ways to fail. "/missing", which the tests
        // also use, has no reply set here.
        server.on("/whole", {.body = "new bytes"});
        server.on("/broken", {.status = 500, .body = "error page"});
        server.on("/cut", {.body = "new bytes", .fault = LoopbackServer::Fault::CutShort});
        server.on("/trickle", {.body = "new bytes", .fault = LoopbackServer::Fault::Trickle});
    }

    /// What the task answers: "complete" or "failed".
    std::string runTask(const std::string& path, const std::string& filename) {
        // The answers are appended, so a task that reports twice, or reports both outcomes, gives
        // a longer text and fails the comparison.
        std::string answers;
        // The task is a temporary that is gone once start() returns, so the download must carry on
        // without it. The callbacks refer to the local text, which is why the requests are
        // finished before returning.
        DownloadTask(platform, {.url = server.url(path),
                                .filename = filename,
                                .downloadedDir = "songs",
                                .onComplete = [&] { answers += "complete"; },
                                .onFailed = [&] { answers += "failed"; }})
            .start(owner);
        platform.finishRequests();
        return answers;
    }

    std::vector<DownloadEvent> runManager(const std::string& path) {
        std::vector<DownloadEvent> events;
        manager.init("", server.url(path));
        // The listener writes into the local list, so the requests have to finish within this
        // function here too.
        manager.downloadFile("HQ.sf2", owner, [&](const auto& event) { events.push_back(event); });
        platform.finishRequests();
        return events;
    }

    LoopbackServer server;
    Scope owner;
    DownloadManager manager{core};
    const Path documents = platform.folders.documents;
};

TEST_F(DownloadTest, ATaskMakesItsFolderAndCompletesWithTheFileInPlace) {
    EXPECT_EQ(runTask("/whole", "a.mid"), "complete");
    EXPECT_EQ(readFile(documents / "songs/a.mid"), "new bytes");
}

TEST_F(DownloadTest, AFailedTaskKeepsTheOldFile) {
    putFile(documents / "songs/a.mid", "old bytes");
    // A missing path, an error with a body and a reply that breaks off must each leave the old
    // content; in particular, the error page must not be saved as the file.
    for (const char* path : {"/missing", "/broken", "/cut"}) {
        EXPECT_EQ(runTask(path, "a.mid"), "failed") << path;
        EXPECT_EQ(readFile(documents / "songs/a.mid"), "old bytes") << path;
    }
    // The server would answer this path properly, so the failure comes from the file name, which
    // leads out of the songs folder.
    EXPECT_EQ(runTask("/whole", "../Settings"), "failed");
    EXPECT_FALSE(isFile(documents / "Settings"));
}

TEST_F(DownloadTest, TheManagerReportsEachPhaseAndRemembersTheFile) {
    // The record uses the name from the address, "font.sf2", while the file is saved as "HQ.sf2".
    // The slash inside the query must not be taken for the end of the path, which would give "b".
    const auto events = runManager("/whole/font.sf2?token=a/b");
    // Progress may be reported more than once, so only the first events are checked by position
    // and the end is taken from the back.
    ASSERT_GE(events.size(), 3);
    EXPECT_EQ(events[0].phase, Phase::Began);
    EXPECT_EQ(events[1].phase, Phase::Progress);
    // The reply "new bytes" has 9 bytes; the estimate and the final count must both give this.
    EXPECT_EQ(events[1].bytesEstimated, 9);
    EXPECT_EQ(events.back().phase, Phase::Ended);
    EXPECT_EQ(events.back().bytesTransferred, 9);
    EXPECT_EQ(readFile(documents / "HQ.sf2"), "new bytes");
    EXPECT_EQ(readFile(documents / "downloadedData.rem"), R"({"font.sf2":{"isValid":true}})");

    // A second manager has only the file on disk to go by, which shows that the record outlives
    // the first.
    DownloadManager later(core);
    later.init("", "");
    EXPECT_TRUE(later.checkValidFile("font.sf2"));
    EXPECT_FALSE(later.checkValidFile("HQ.sf2"));
}

TEST_F(DownloadTest, TheManagerTellsWhyADownloadFailedAndRecordsNothing) {
    // An error status gives the message about the download, while a connection that fails during
    // the reply gives the one about the network.
    for (const auto& [path, message] : {std::pair{"/missing", StringKey::MESSAGE_DOWNLOAD_ERROR},
                                        {"/broken", StringKey::MESSAGE_DOWNLOAD_ERROR},
                                        {"/cut", StringKey::MESSAGE_NETWORK_ERROR},
                                        {"/trickle", StringKey::MESSAGE_NETWORK_ERROR}}) {
        const DownloadEvent last = runManager(path).back();
        EXPECT_TRUE(last.isError) << path;
        EXPECT_EQ(last.message, core.getString(message)) << path;
    }
    // Checked after all four failures, so none of them may have left a file or a record.
    EXPECT_FALSE(isFile(documents / "HQ.sf2") || isFile(documents / "downloadedData.rem"));
}

// Both count what arrives, since neither answer says how long it is.
TEST_F(DownloadTest, ASoundFontMayBeFarLongerThanASong) {
    // Four bytes more than a song may have, beginning as a MIDI file does.
    const std::string bytes = "MThd" + std::string(ReplyBounds::song.sizeLimit, 'x');
    server.on("/long", {.body = bytes, .fault = LoopbackServer::Fault::Unannounced});
    EXPECT_EQ(runTask("/long", "a.mid"), "failed");
    EXPECT_FALSE(isFile(documents / "songs/a.mid"));
    // The same bytes pass through the manager, so it is the task's bound for songs that stopped
    // them above.
    EXPECT_FALSE(runManager("/long").back().isError);
    EXPECT_EQ(std::filesystem::file_size(documents / "HQ.sf2"), bytes.size());
}

TEST_F(DownloadTest, TheManagersDownloadOutlivesItsListenerButNotACancel) {
    manager.init("", server.url("/whole"));
    // The request is cancelled from inside its own listener, at the first event, so cancelling has
    // to work while an event is being delivered.
    manager.downloadFile("cancelled", owner, [&](const DownloadEvent& event) {
        platform.network.cancel(event.requestId);
    });
    // The temporary scope ends with this statement, so the listener is gone before the requests
    // are finished; the file must arrive all the same.
    manager.downloadFile("kept", Scope(), [](const DownloadEvent&) {});
    platform.finishRequests();
    EXPECT_FALSE(isFile(documents / "cancelled"));
    EXPECT_TRUE(isFile(documents / "kept"));
}

} // namespace
} // namespace virelle::test
