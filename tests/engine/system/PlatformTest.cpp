/*
 * Checks how the platform reads its deployment file, refuses a bad documents folder, builds mail
 * addresses and hands addresses to the desktop. Files are written into temporary folders, and most
 * tests use a TestPlatform that records addresses instead of opening them. The last test puts a
 * shell script named xdg-open on the PATH, so real processes run and their answers arrive only
 * while the network is pumped.
 */
#include "engine/system/SetupError.h"
#include "support/SourceTree.h"
#include "support/TestPlatform.h"

#include <gmock/gmock.h>

#include <cstdlib>
#include <map>

namespace virelle::test {
namespace {

using namespace testing;

TEST(Deployment, AMalformedFileGivesOneLineWithoutItsKeys) {
    TemporaryFolder folder;
    const std::pair<const char*, const char*> cases[] = {
        {R"({"backend": {"restKey": "4711")", "is not a JSON object"},
        {"[]", "is not a JSON object"},
        {R"({"backend": "4711"})", "\"backend\" must be an object"},
        {R"({"backend": {"restKey": 4711}})", "\"backend.restKey\" must be a string"},
        {R"({"otherApps": [{}, {"name": 4711}]})", "\"otherApps[1].name\" must be a string"},
        {R"({"backend": {"masterKey": "4711"}})",
         "\"backend.masterKey\" stays with the server: a player signs in instead"},
        {R"({"storage": {"uploadKey": "4711"}})",
         "\"storage.uploadKey\" stays with the server: a player signs in instead"},
    };
    for (const auto& [text, reason] : cases) {
        const Path file = putFile(folder / "d.json", text);
        // StrEq compares the whole message, so a key's value such as 4711 showing up anywhere in
        // it would fail the case.
        EXPECT_THAT(
            [&] { Deployment::load(file); },
            ThrowsMessage<SetupError>(StrEq("deployment file " + file.string() + ": " + reason)));
    }
    EXPECT_THROW(Deployment::load(folder / "missing"), SetupError);
}

TEST(Deployment, ReadsTheDocumentedExample) {
    const Deployment example = Deployment::load(sourceTree() / "docs/deployment.example.json");
    EXPECT_EQ(example.facebook.client.clientId, "APP-ID");
    EXPECT_EQ(example.publisher.supportEmail, "support@example.org");
    EXPECT_EQ(example.otherApps.at(0).banner, sourceTree() / "docs/piano-banner.png");
}

TEST(Platform, RefusesADocumentsFolderThatCannotBeWritten) {
    TemporaryFolder folder;
    // One path is a regular file, which cannot hold a folder's contents; the other is a file
    // system of the kernel, which takes no new files even from root.
    for (const Path& documents : {putFile(folder / "file", "kept"), Path("/proc")})
        EXPECT_THROW(TestPlatform([&](auto& options) { options.folders.documents = documents; }),
                     SetupError);
    // The refusal must leave the file that stood in the way as it was.
    EXPECT_EQ(readFile(folder / "file"), "kept");
}

TEST(Platform, MailCannotBeRedirectedByItsText) {
    TestPlatform platform;
    // The line break, the ampersand and the equals sign in the body have to be escaped as %0A, %26
    // and %3D; left bare, &bcc=y would become a field of its own and add a recipient.
    platform.urlOpener.composeMail({"help@example.org", "A & B", "x\n&bcc=y"});
    EXPECT_THAT(platform.openedUrls,
                ElementsAre("mailto:help@example.org?subject=A%20%26%20B&body=x%0A%26bcc%3Dy"));
}

/// The desktop's opener, in place of the real one: it takes only the address that it names.
class FakeDesktop {
public:
    // PATH must be set, and it is copied before setenv changes it. The script appends its argument
    // to the log, then ends with the status of its comparison: 0 for the address in takes, which
    // must hold no single quote, and 1 for others.
    explicit FakeDesktop(const std::string& takes) : m_path(std::getenv("PATH")) {
        const Path opener =
            putFile(m_folder / "xdg-open", "#!/bin/sh\necho \"$1\" >>'" + opened().string() +
                                               "'\n[ \"$1\" = '" + takes + "' ]\n");
        std::filesystem::permissions(opener, std::filesystem::perms::owner_all);
        ::setenv("PATH", (m_folder.path().string() + ":" + m_path).c_str(), 1);
    }
    // PATH belongs to the whole process, so later tests would find the script if it were not put
    // back.
    ~FakeDesktop() { ::setenv("PATH", m_path.c_str(), 1); }

    /// The addresses given to the opener, one a line.
    Path opened() const { return m_folder / "opened"; }
    /// A desktop without any opener.
    void removeOpener() {
        // PATH then names this folder alone, or a real opener elsewhere on it would be found.
        std::filesystem::remove(m_folder / "xdg-open");
        ::setenv("PATH", m_folder.path().c_str(), 1);
    }

private:
    TemporaryFolder m_folder;
    std::string m_path;
};

TEST(Platform, TheDesktopSaysWhetherAnAppTookTheAddressAndLogsTheOneThatNoneTook) {
    FakeDesktop desktop("https://example.org/page");
    // Clearing openUrl takes away the recording function, so that addresses go to the script.
    TestPlatform platform([](PlatformOptions& options) { options.openUrl = {}; });
    Owner listening;
    std::vector<std::string> printed;
    platform.log.printed.connect(listening,
                                 [&](std::string_view line) { printed.emplace_back(line); });
    std::map<std::string, bool> answers;
    const auto open = [&](const std::string& url) {
        // The url is captured by value, because the answer comes after this call has returned.
        platform.urlOpener.open(url, listening,
                                [&, url](bool isOpened) { answers[url] = isOpened; });
    };
    const auto awaitAnswers = [&](std::size_t count) {
        // Real processes take real time, so the wait uses the steady clock; after 10 s it gives up
        // and the expectation that follows fails instead of the test hanging.
        const auto deadline = std::chrono::steady_clock::now() + 10s;
        while (answers.size() < count && std::chrono::steady_clock::now() < deadline)
            platform.network.pump(10ms);
    };
    open("https://example.org/page");
    open("https://example.org/other");
    awaitAnswers(2);
    EXPECT_THAT(answers, ElementsAre(Pair("https://example.org/other", false),
                                     Pair("https://example.org/page", true)));
    EXPECT_THAT(printed, ElementsAre(HasSubstr("open it by hand: https://example.org/other")));

    // The social network's own app first, which this desktop lacks, then its page.
    printed.clear();
    platform.urlOpener.openFirstOf({"fb://page/0", "https://example.org/page"});
    const auto deadline = std::chrono::steady_clock::now() + 10s;
    while (readFile(desktop.opened()).value_or("").find("fb://") == std::string::npos ||
           !readFile(desktop.opened())->ends_with("/page\n")) {
        ASSERT_LT(std::chrono::steady_clock::now(), deadline);
        platform.network.pump(10ms);
    }
    EXPECT_THAT(printed, IsEmpty());

    desktop.removeOpener();
    open("https://example.org/third");
    awaitAnswers(3);
    EXPECT_THAT(answers, Contains(Pair("https://example.org/third", false)));
}

} // namespace
} // namespace virelle::test
