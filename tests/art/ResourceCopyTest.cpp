#include "core/language/LanguageFileEditor.h"
#include "support/SourceTree.h"
#include "support/TemporaryFolder.h"

#include <gmock/gmock.h>

#include <cstdlib>

namespace virelle::test {
namespace {

/// The build's step that copies the language files, in a build of its own, so that the app's own
/// resources stay as the other tests expect them.
class LanguageResources : public testing::Test {
protected:
    LanguageResources() {
        const std::string source = sourceTree().string();
        putFile(folder / "project/CMakeLists.txt",
                "cmake_minimum_required(VERSION 3.25)\n"
                "project(LanguageResources NONE)\n"
                "include(\"" +
                    source +
                    "/cmake/Resources.cmake\")\n"
                    "set(VIRELLE_RESOURCES \"${CMAKE_BINARY_DIR}/resources\")\n"
                    "add_custom_target(resources ALL)\n"
                    "add_subdirectory(\"" +
                    source + "/assets/lang\" lang)\n");
    }

    bool build() const {
        const std::string project = (folder / "project").string();
        const std::string tree = (folder / "build").string();
        const std::string command = "cmake -S '" + project + "' -B '" + tree +
                                    "' -G Ninja >/dev/null && cmake --build '" + tree +
                                    "' >/dev/null";
        return std::system(command.c_str()) == 0;
    }

    /// The built copies that differ from the repository's files.
    std::vector<std::string> changedCopies() const {
        std::vector<std::string> changed;
        for (const auto& entry :
             std::filesystem::directory_iterator(sourceTree() / "assets/lang")) {
            if (entry.path().extension() != ".json")
                continue;
            if (readFile(built / entry.path().filename()) != readFile(entry.path()))
                changed.push_back(entry.path().filename());
        }
        return changed;
    }

    TemporaryFolder folder;
    const Path built = folder / "build/resources/lang";
};

TEST_F(LanguageResources, ABuildAfterTheHarnessPutsThePlayersTextsBack) {
    ASSERT_TRUE(build());
    ASSERT_THAT(changedCopies(), testing::IsEmpty());

    // What a start of the harness does to the build's files.
    const LanguageFileEditor harness(built, [](const std::string&) {});
    ASSERT_EQ(harness.editLanguageKey(), 15);
    harness.appendKeys();
    ASSERT_THAT(changedCopies(), testing::Contains("bs.json"));

    ASSERT_TRUE(build());
    EXPECT_THAT(changedCopies(), testing::IsEmpty());
}

} // namespace
} // namespace virelle::test
