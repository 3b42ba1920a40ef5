#include "engine/system/SetupError.h"
#include "support/SourceTree.h"
#include "support/TestPlatform.h"

#include <gmock/gmock.h>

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
        {R"({"database": {"url": "https://db.example.org/", "secret": "4711"}})",
         "\"database.secret\" stays with the server: a player signs in instead"},
    };
    for (const auto& [text, reason] : cases) {
        const Path file = putFile(folder / "d.json", text);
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
    for (const Path& documents : {putFile(folder / "file", "kept"), Path("/proc")})
        EXPECT_THROW(TestPlatform([&](auto& options) { options.folders.documents = documents; }),
                     SetupError);
    EXPECT_EQ(readFile(folder / "file"), "kept");
}

TEST(Platform, MailCannotBeRedirectedByItsText) {
    TestPlatform platform;
    platform.urlOpener.composeMail({"help@example.org", "A & B", "x\n&bcc=y"});
    EXPECT_THAT(platform.openedUrls,
                ElementsAre("mailto:help@example.org?subject=A%20%26%20B&body=x%0A%26bcc%3Dy"));
}

} // namespace
} // namespace virelle::test
