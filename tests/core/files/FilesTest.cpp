/*
 * Runs the file scanner and the file copier on a temporary tree. Scans return their result at once
 * or, behind the storage permission, through a callback after a prompt; copies advance while
 * runFrames lets time pass and report through a CopyListener. The fixture gathers those reports in
 * events and progress, so the tests can check their order as well as their content.
 */
#include "core/files/FileCopier.h"
#include "core/files/FileHandler.h"
#include "core/files/StoragePermission.h"
#include "engine/Runtime.h"
#include "support/Frames.h"
#include "support/TestCore.h"

#include <gmock/gmock.h>

namespace virelle::test {
namespace {

using testing::ElementsAre;

std::vector<std::string> namesOf(const FileHandler::Files& files) {
    std::vector<std::string> names;
    for (const FoundFile& file : files)
        names.push_back(file.name);
    return names;
}

// Answers within request itself, with no dialog. granted is set before onAnswer runs, so code
// called from there already sees the new state.
struct AskingPermission : StoragePermission {
    bool isGranted() const override { return granted; }
    bool shouldShowRationale() const override { return false; }
    void request(Action onAnswer) override {
        granted = willGrant;
        onAnswer();
    }

    bool granted = false;
    bool willGrant = false;
};

struct FileServicesTest : testing::Test, TestCore {
    // The captures copy name, so the listener stays valid after the caller's temporary string is
    // gone. events records starts and ends, with " fails" added for a failed copy.
    CopyListener listener(const std::string& name) {
        return {
            .startCopy = [=, this] { events.push_back(name + " starts"); },
            .updateProgressView = [this](double percent) { progress.push_back(percent); },
            .copyCompleted = [=, this](bool ok) { events.push_back(name + (ok ? "" : " fails")); }};
    }

    Runtime runtime{{}};
    Scope owner;
    const Path storage = platform.folders.storage;
    const Path music = platform.folders.documents / "Music";
    // The size shows the copier's steps: progress of 0.4, 0.8 and 1 means blocks of 1,000,000
    // bytes out of 2,500,000.
    const Path large = putFile(platform.root / "large", std::string(2'500'000, 'x'));
    std::vector<std::string> events;
    std::vector<double> progress;
};

TEST_F(FileServicesTest, ScansTwoLevelsDeepWithoutDuplicates) {
    // The suffix matches in either case and must end the name, and a folder called folder.mid is
    // not a hit. The equal files in a, b and c count once; the one in d has another size and is
    // listed as well.
    for (const char* name : {"a/b/c/too deep.mid", "a/b/deep.MID", "a/same.mid", "b/same.mid",
                             "c/same.mid", "Op. 3.mid", "song.mid.bak", "folder.mid/x", "z.mid"})
        putFile(storage / name);
    putFile(storage / "d/same.mid", "another size");
    core.fileHandler.init(".mid");
    EXPECT_THAT(namesOf(core.fileHandler.scanStorage(storage)),
                ElementsAre("Op. 3.mid", "deep.MID", "same.mid", "same.mid", "z.mid"));
    // The second argument sets a least size: the 12 bytes of d/same.mid pass it, the other files
    // do not.
    core.fileHandler.init(".mid", 0.00001);
    EXPECT_THAT(namesOf(core.fileHandler.scanStorage(storage)), ElementsAre("same.mid"));
    EXPECT_TRUE(core.fileHandler.scanDocuments("missing").empty());
}

TEST_F(FileServicesTest, StorageIsScannedOnlyWithPermission) {
    putFile(storage / "a.sf2");
    AskingPermission permission;
    core.fileHandler.setStoragePermission(&permission);
    core.fileHandler.prompt.connect(owner, [&](const Prompt& prompt) {
        events.push_back(prompt.title);
        prompt.accept();
    });
    // Round one prompts and is refused, giving "no". Round two prompts again and is granted. Round
    // three finds the permission in place and scans without a prompt.
    for (const bool willGrant : {false, true, true}) {
        permission.willGrant = willGrant;
        core.fileHandler.scanSDCard(
            owner, [&](const auto& files) { events.push_back(files ? files->at(0).name : "no"); });
    }
    EXPECT_THAT(events, ElementsAre("Notice", "no", "Notice", "a.sf2", "a.sf2"));
}

TEST_F(FileServicesTest, APausedCopyLetsTheNextOneRun) {
    FileCopier& copier = core.fileCopier;
    const auto first = copier.newCopyThread(large, "a", owner, listener("a"));
    // A name of 256 characters is longer than the 255 bytes that common file systems allow, so
    // this copy fails without a start report, and the queue moves on to b.
    copier.newCopyThread(large, std::string(256, 'n'), owner, listener("unwritable"));
    copier.newCopyThread(putFile(storage / "b"), "b", owner, listener("b"));
    copier.pauseCopyThread(first);
    runFrames(100ms);
    copier.resumeCopyThread(first);
    runFrames(100ms);
    EXPECT_THAT(events, ElementsAre("a starts", "unwritable fails", "b starts", "b", "a"));
    // The 0.4 is from a before its pause, the first 1 is all of b, and 0.8 and 1 are a after it
    // resumes where it stopped.
    EXPECT_THAT(progress, ElementsAre(0.4, 1, 0.8, 1));
    EXPECT_TRUE(readFile(music / "a") == readFile(large));
}

TEST_F(FileServicesTest, ACancelledOrInterruptedOverwriteKeepsTheOldFile) {
    putFile(music / "a", "old");
    const auto overwrite = [&](FileCopier& copier) {
        copier.prompt.connect(owner, [](const Prompt& prompt) { prompt.accept(); });
        const auto id = copier.newCopyThread(large, "a", owner, {});
        // The old file and the unfinished copy lie side by side, so the old one is still whole
        // while the new one is written.
        EXPECT_EQ(listFolder(music).size(), 2u);
        return id;
    };
    core.fileCopier.cancelCopyThread(overwrite(core.fileCopier));
    {
        // A second copier on the same store plays an earlier run of the app that exits in
        // mid-copy. The fixture's copier must then find and remove what that run left behind.
        FileCopier earlierRun(platform, core.store);
        overwrite(earlierRun);
        earlierRun.onSystemEvent(SystemEvent::ApplicationExit);
    }
    core.fileCopier.removeInterruptedCopies();
    // Gives a cancelled copy the time to do damage, if any step of it were still pending.
    runFrames(100ms);
    EXPECT_EQ(listFolder(music).size(), 1u);
    EXPECT_EQ(readFile(music / "a"), "old");
}

} // namespace
} // namespace virelle::test
