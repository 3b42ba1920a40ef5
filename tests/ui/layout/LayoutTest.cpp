/*
 * Checks how layout files become display objects: which resolution profile is chosen, how
 * positions and sizes are scaled to a screen of 1280 by 720, and how a layout is converted for
 * another profile. Each test works on its own copy of the resource folders, so it can add profiles
 * and layouts without touching the real ones.
 */
#include "engine/graphics/PictureLibrary.h"
#include "engine/io/Files.h"
#include "ui/WidgetFixture.h"
#include "ui/button/ToggleButton.h"
#include "ui/layout/FixResolution.h"
#include "ui/layout/LayoutGroup.h"

#include <nlohmann/json.hpp>

namespace virelle::test {

namespace {

constexpr char menu[] = R"({"resolution": "iPhone4", "atlases": [], "objects": [
    {"type": "Sprite", "Name": "arrow", "source": "dot.png", "RevertX": true,
     "X": -80, "Y": 8, "Width": 80, "Height": 40, "AlignHorizontal": "right"},
    {"type": "ToggleButton", "Name": "sound", "inactive": "dot.png", "touchDelay": "100",
     "X": 0, "Y": -16, "Width": 16, "Height": 16, "AlignVertical": "bottom"},
    {"type": "PointPlaceholder", "Name": "spot", "X": 41, "Y": 0, "Width": 16, "Height": 16}]})";

/// A resource folder that a test can write to.
struct OwnResources {
    // Must run before the resources are first read, since it copies the needed parts and then
    // redirects the path.
    void useIn(PlatformOptions& options) const {
        for (const char* part : {"QuorinGUI", "ZelUtils"})
            std::filesystem::copy(options.folders.resources / part, folder.path() / part);
        options.folders.resources = folder.path();
    }
    void write(const std::string& name, std::string_view content) const {
        ASSERT_FALSE(writeFileAtomically(folder.path() / "QuorinGUI" / name, content));
    }

    TemporaryFolder folder;
};

} // namespace

// The order of the bases matters: the folder must exist before the fixture's constructor calls
// useIn, and it is removed only after the fixture is gone.
class LayoutTest : public OwnResources, public WidgetFixture {
protected:
    LayoutTest() : WidgetFixture([this](PlatformOptions& options) { useIn(options); }) {
        pictures().addSprite("dot.png", {{.frames = {{.size = {8, 8}}}}});
        write("menu_iphone4.gui", menu);
    }
};

TEST_F(LayoutTest, ChoosesTheProfileNearestInHeight) {
    write("portrait.resolution", R"({"width": 703, "height": 1200, "type": "HDL"})");
    write("above.resolution", R"({"width": 1300, "height": 738})");
    write("below.resolution", R"({"width": 1300, "height": 702})");
    // Heights of 738 and 702 are both 18 away from 720, and "above" wins the tie.
    ui.quorinUI.addSupportedResolutions({"iPhone4", "above", "below"});
    EXPECT_EQ(ui.quorinUI.currentProfile().name, "above");
    EXPECT_TRUE(ui.quorinUI.currentProfile().smartLayout);

    // The portrait profile is turned to 1200 by 703. Its height is 17 away, one less than that of
    // "above", and its type switches the smart layout off.
    ui.quorinUI.addSupportedResolutions({"above", "portrait"});
    EXPECT_EQ(ui.quorinUI.currentProfile().size, (Size{1200, 703}));
    EXPECT_FALSE(ui.quorinUI.currentProfile().smartLayout);
}

TEST_F(LayoutTest, BuildsTheSameScreenEveryTimeEvenWhenPreloaded) {
    write("menu_ipad.gui", R"({"resolution": "iPad"})");
    const QuorinUI::Request request{.name = "menu", .layouts = {"menu_ipad", "menu_iphone4"}};
    ui.quorinUI.preloadGUI(request);
    // The second round shows that building leaves the loaded data unchanged. Lengths grow by
    // 1.125, so a width of 80 becomes 90; scaled twice it would be 101.25.
    for (int build = 0; build < 2; ++build) {
        auto& group = ui.quorinUI.loadGUI(stage(), ui.textureManager, request);
        EXPECT_EQ(group.objects.at("arrow")->contentBounds(), (Bounds{1190, 9, 1280, 54}));
        EXPECT_LT(group.objects.at("arrow")->xScale, 0);
        auto& sound = dynamic_cast<ToggleButton&>(*group.objects.at("sound"));
        EXPECT_EQ(sound.contentBounds(), (Bounds{0, 702, 18, 720}));
        EXPECT_EQ(sound.touchDelay, 100ms);
        // A placeholder stands for its centre: 41 + 16 / 2 = 49 across and 8 down, which scales to
        // 9.
        EXPECT_EQ(group.pointPlaceholders.at("spot"), (Point{49 * 1.125, 9}));
    }
    // The only layout offered belongs to another profile than the current one.
    EXPECT_THROW(ui.quorinUI.loadGUI(stage(), ui.textureManager, {"other", {"menu_ipad"}}),
                 std::runtime_error);
}

TEST_F(LayoutTest, ConvertsOnlyAFileOfTheSourceProfile) {
    const FixResolution tool(platform);
    // The file is not of the profile this conversion starts from, so it is refused.
    EXPECT_FALSE(tool.convertHdL_to_SHd("QuorinGUI/menu_iphone4.gui"));
    ASSERT_TRUE(tool.convert_Hd_to_Sd("QuorinGUI/menu_iphone4.gui"));
    auto result = Json::parse(readFile(platform.folders.temporary / "menu_iphone.gui").value());
    EXPECT_EQ(result["resolution"], "iPhone");
    EXPECT_EQ(result["objects"][0]["Width"], 40);
    EXPECT_EQ(result["objects"][2]["X"], 12);
    // The sprite's width is halved from 80 to 40, but a placeholder keeps its size and only moves.
    EXPECT_EQ(result["objects"][2]["Width"], 16);
}

} // namespace virelle::test
