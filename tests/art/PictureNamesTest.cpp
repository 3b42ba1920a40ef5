/*
 * Walks the source files under src, pulls the quoted .png and .jpg names out of their lines with
 * one regular expression and expects a picture for each name found. The code just before the
 * opening quote decides which lookup counts: a sprite frame, an HD image, or any of three places.
 * The atlases are loaded before the walk because hasPicture asks the picture library for frames.
 */
#include "engine/Runtime.h"
#include "engine/graphics/PictureLibrary.h"
#include "support/SourceTree.h"
#include "support/TestUi.h"

#include <gmock/gmock.h>

#include <regex>
#include <set>
#include <sstream>

namespace virelle::test {
namespace {

/// Files that the app writes itself.
const std::set<std::string> madeByTheApp{"sharing_picture.png"};

/// `option` is what the name is given to, where the same line tells.
bool hasPicture(const std::string& name, const std::string& option) {
    const Path& resources = pictures().resources();
    const bool isFrame = pictures().findSprite(name) != nullptr;
    const bool isImage = isFile(resources / "gfx/images/hd" / name);
    // These texts must equal the regular expression's first group to the last space. Another
    // assignment, such as ".icon = ", or no option at all falls through to the widest lookup.
    if (option == ".name = " || option == ".sprite = " || option == "<Sprite>(")
        return isFrame;
    if (option == ".image = " || option == "singleImage(")
        return isImage;
    return isFrame || isImage || isFile(resources / name);
}

TEST(Art, EveryPictureNameInTheSourcesHasAPicture) {
    TestUi app;
    app.loadAtlases();
    // Group 1 is the optional option and stays empty when absent; group 2 is the name, which must
    // start with a letter or digit, so a bare ".png" suffix is no mention.
    const std::regex mention(
        R"re((\.\w+ = |singleImage\(|<Sprite>\()?"([[:alnum:]][\w /-]*\.(png|jpg))")re");
    int mentionCount = 0;
    for (const auto& file : std::filesystem::recursive_directory_iterator(sourceTree() / "src")) {
        // No screen shows the flags that the table of known languages names.
        if (!file.is_regular_file() || file.path().filename() == "Languages.cpp")
            continue;
        std::istringstream text(readFile(file).value());
        // std::ws drops indentation and blank lines, so the "//" test below also catches indented
        // comments.
        for (std::string line; std::getline(text >> std::ws, line);) {
            const bool mayMention =
                line.find(".png\"") != line.npos || line.find(".jpg\"") != line.npos;
            if (!mayMention || line.starts_with("//"))
                continue;
            for (std::sregex_iterator found(line.begin(), line.end(), mention), end; found != end;
                 ++found, ++mentionCount) {
                const std::string name = found->str(2);
                EXPECT_TRUE(madeByTheApp.contains(name) || hasPicture(name, found->str(1)))
                    << file.path().filename() << ": " << line;
            }
        }
    }
    // Without this floor the test would pass if the pattern matched nothing.
    EXPECT_GT(mentionCount, 200);
}

} // namespace
} // namespace virelle::test
