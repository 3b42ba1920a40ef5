/*
 * Runs the art tool on small sources written by each test and looks at the pixels, frame tables
 * and error text that it produces. The ArtTool fixture supplies a folder with an icon font,
 * putSvg() adds sources below `art`, and run() calls the tool there and reports whether it
 * succeeded. The two Art tests at the end start no tool: they open the pictures in the app's
 * resources and check those. Snapshot and framesIn() serve both groups.
 */
#include "engine/graphics/PictureLibrary.h"
#include "engine/graphics/Snapshot.h"
#include "engine/io/Folders.h"
#include "engine/io/Json.h"
#include "support/TemporaryFolder.h"

#include <gmock/gmock.h>
#include <nlohmann/json.hpp>

#include <cstdlib>

namespace virelle::test {
namespace {

using testing::HasSubstr;

Snapshot open(const Path& file) {
    return Snapshot(PictureLibrary::loadFile(file).value());
}

/// The frame table of the fun mode's atlas, by name.
std::map<std::string, Json> framesIn(const Path& resources) {
    const auto table = parseJson(readFile(resources / "gfx/PlayFun_cpable_hd.json").value());
    std::map<std::string, Json> frames;
    for (const auto& frame : table.value()["frames"])
        frames[frame["name"]] = frame["textureRect"];
    return frames;
}

// The table counts in pixels of the single-size sheet, so the frame's corner is scaled, whereas x
// and y are already pixels of the sheet at hand. For a frame at 10 with scale 2, x = -2 reads
// column 18, two pixels before the frame.
Color colorIn(const Snapshot& sheet, const Json& frame, double x, double y, double scale = 1) {
    return sheet.colorAt({frame["x"].get<int>() * scale + x, frame["y"].get<int>() * scale + y});
}

class ArtTool : public testing::Test {
protected:
    // The glyph spans 64 + 448 = 512 units in height but just 256 in width, so it fills the left
    // half of a square icon. The glyph test reads one pixel on either side of that middle.
    ArtTool() {
        putFile(folder / "icons.svg",
                "<svg><glyph glyph-name='left-half' d='M0 -64H256V448H0Z'/></svg>");
    }

    void putSvg(const Path& file, const std::string& content, int width = 8, int height = 8) {
        putFile(folder / "art" / file, "<svg xmlns='http://www.w3.org/2000/svg' width='" +
                                           std::to_string(width) + "' height='" +
                                           std::to_string(height) + "'>" + content + "</svg>");
    }

    // The command changes folder first, so the tool's own path must not be relative. Messages go
    // to `errors`, which the shell empties on each call, so a test reads those of the latest run.
    // The cache folder stays in place between two runs of one test.
    bool run() {
        const auto tool = Folders::standard().resources / "../bin/virelle-art";
        const auto command = "cd '" + folder.path().string() + "' && '" + tool.string() +
                             "' art icons.svg flags cache out 2>errors";
        return std::system(command.c_str()) == 0;
    }

    // The id lets other sources refer to this rectangle by `#paint`, and the sizes in percent make
    // it fill whatever picture it stands in.
    static std::string filled(const std::string& colour) {
        return "<rect id=\"paint\" width='100%' height='100%' fill='" + colour + "'/>";
    }

    TemporaryFolder folder;
    const Path out = folder / "out";
};

TEST_F(ArtTool, FramesKeepTheirOwnColourOutToTheirPaddingOnBothSheets) {
    const std::vector<std::pair<int, int>> sizes{{70, 9}, {5, 40}, {33, 33}, {1, 1}, {60, 21}};
    // The reds are 50 apart, from 0 to 200, and the tolerance below is 1, so a pixel that belongs
    // to another frame cannot pass.
    for (std::size_t index = 0; index < sizes.size(); ++index) {
        putSvg("PlayFun_cpable/" + std::to_string(index) + ".svg",
               filled("rgb(" + std::to_string(50 * index) + ",0,0)"), sizes[index].first,
               sizes[index].second);
    }
    ASSERT_TRUE(run());

    const auto frames = framesIn(out);
    for (const auto& [suffix, scale] : {std::pair{".png", 1}, std::pair{"@2x.png", 2}}) {
        const auto sheet = open(out / "gfx/hd" / ("PlayFun_cpable" + std::string(suffix)));
        for (std::size_t index = 0; index < sizes.size(); ++index) {
            const auto& frame = frames.at(std::to_string(index) + ".png");
            const auto [width, height] = sizes[index];
            EXPECT_EQ(frame["width"], width);
            EXPECT_EQ(frame["height"], height);
            // The probes lie two pixels before the frame, on its first pixel and two pixels past
            // its last. For a width of 5 at scale 2 the last column is 9 and the probe reads 11.
            // Both sheets therefore need at least two pixels of padding in the frame's own colour.
            for (const int x : {-2, 0, width * scale + 1}) {
                for (const int y : {-2, 0, height * scale + 1}) {
                    const auto colour = colorIn(sheet, frame, x, y, scale);
                    EXPECT_NEAR(colour.red * 255, 50.0 * index, 1) << index << suffix;
                    EXPECT_EQ(colour.alpha, 1);
                }
            }
        }
    }
}

// The picture reaches the changed part through another one, from user.svg to outer.svg to
// inner.svg, so following direct references alone would leave it red. The second picture uses
// neither part, and its unchanged write time shows that it was left alone.
TEST_F(ArtTool, AChangedPartIsDrawnAgainInItsUsersAndNowhereElse) {
    putSvg("parts/inner.svg", filled("red"));
    putSvg("parts/outer.svg", "<use id=\"thing\" href='inner.svg#paint'/>");
    putSvg("images/user.svg", "<use href='../parts/outer.svg#thing'/>");
    putSvg("images/other.jpg.svg", filled("white"));
    ASSERT_TRUE(run());
    const auto other = out / "gfx/images/hd/other.jpg";
    const auto written = std::filesystem::last_write_time(other);

    putSvg("parts/inner.svg", filled("blue"));
    ASSERT_TRUE(run());

    EXPECT_EQ(open(out / "gfx/images/hd/user.png").colorAt({4, 4}).blue, 1);
    EXPECT_EQ(std::filesystem::last_write_time(other), written);
}

TEST_F(ArtTool, ALineOfAGlyphListBecomesAnIconOfThatSizeAndColour) {
    // A line gives the picture's name, the glyph, the size in pixels and the colour. The comment
    // and the empty line must be skipped.
    putFile(folder / "art/images/some.glyphs", "# A comment.\n\nmark.png left-half 20 #00ff00\n");
    ASSERT_TRUE(run());

    const auto mark = open(out / "gfx/images/hd/mark.png");
    EXPECT_EQ(mark.size().width, 20);
    // At 20 pixels the glyph covers columns 0 to 9, so column 8 is painted and column 12 is clear.
    EXPECT_EQ(mark.colorAt({8, 10}).green, 1);
    EXPECT_EQ(mark.colorAt({12, 10}).alpha, 0);
}

TEST_F(ArtTool, ABadSourceFailsTheBuildAndIsNamed) {
    putSvg("parts/shared.svg", filled("red"));
    const std::pair<std::string, std::string> cases[] = {
        {"<use href='shared.svg#paint'/><use href='shared.svg#lost'/>", "has no lost"},
        {"<use href='absent.svg#paint'/>", "cannot read"},
        {"<use href='icons.svg#unknown'/>", "no icon named unknown"},
        {"<g>", "rsvg-convert failed"},
    };
    // Each round overwrites the same picture, so one fault is present at a time. The message has
    // to name the picture as well as the reason.
    for (const auto& [content, complaint] : cases) {
        putSvg("images/broken.svg", content);
        EXPECT_FALSE(run()) << content;
        EXPECT_THAT(readFile(folder / "errors").value(),
                    testing::AllOf(HasSubstr("broken"), HasSubstr(complaint)));
    }
}

// The two sources lie in the folders of different atlases, and one is a drawing while the other is
// a line of a glyph list. Even so, both yield twin.png, so a frame name has to be unique across
// them.
TEST_F(ArtTool, ANameWithTwoSourcesFailsTheBuild) {
    putSvg("PlayFun_cpable/twin.svg", filled("red"));
    putFile(folder / "art/SelectMode_PlayNote_cpable/a.glyphs", "twin.png left-half 8 #ffffff");
    EXPECT_FALSE(run());
    EXPECT_THAT(readFile(folder / "errors").value(), HasSubstr("twin.png has two sources"));
}

// Without the loader in librsvg2-common the rasteriser leaves the cloth out, and says nothing.
TEST(Art, AFlagShowsItsCloth) {
    const auto flag = open(Folders::standard().resources / "gfx/images/hd/flag_france.png");
    const auto fly = flag.colorAt({90, 40});
    EXPECT_EQ(fly.alpha, 1);
    // White fails this as well as blue does: for white, red is 1 and twice the blue is 2. The
    // pixel has to be from the red part of the cloth.
    EXPECT_GT(fly.red, 2 * fly.blue);
}

// A blur across the cut would end at each piece's edge and show as a line across the violin.
TEST(Art, TheViolinsNeckMeetsItsBodyWithoutASeam) {
    const auto resources = Folders::standard().resources;
    const auto frames = framesIn(resources);
    const auto sheet = open(resources / "gfx/hd/PlayFun_cpable@2x.png");
    // In pixels at 2x: the neck's place in the body, and the body's row under the neck's last.
    constexpr int neckLeft = 238;
    // Row 811 of the neck and row 12 of the body show the same place on the violin. For x = 100
    // the neck's column 100 is compared with the body's column 238 + 100 = 338. If the cut between
    // the pieces moves, these three numbers must move with it.
    constexpr int lastRowOfNeck = 811;
    constexpr int sameRowOfBody = 12;

    // Takes 100 samples, from x = 100 to 1090. The colour may differ by 0.02, about 5 steps of
    // 255.
    for (int x = 100; x < 1100; x += 10) {
        const auto neck = colorIn(sheet, frames.at("neck_part1.png"), x, lastRowOfNeck, 2);
        const auto body = colorIn(sheet, frames.at("body.png"), neckLeft + x, sameRowOfBody, 2);
        ASSERT_EQ(neck.alpha, 1) << x;
        ASSERT_NEAR(neck.red, body.red, 0.02) << x;
    }
}

} // namespace
} // namespace virelle::test
