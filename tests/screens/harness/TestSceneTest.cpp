/*
 * Checks that the harness's song list shows the built-in songs, opens the next scene with the song
 * that was tapped, and tells a tap from a drag. startList() launches the app on the list and then
 * registers a probe scene as its target. A tap travels through the list to ProbeScene, which
 * copies the picked song into the fixture for the test to read, so an empty `picked` means that no
 * song was handed on.
 */
#include "screens/harness/TestScene.h"

#include "core/SceneNames.h"
#include "engine/Runtime.h"
#include "engine/display/Rectangle.h"
#include "engine/scene/SceneAdapter.h"
#include "screens/SceneParams.h"
#include "support/ScreenTest.h"
#include "ui/button/ActionButton.h"
#include "ui/list/NewList.h"

namespace virelle::test {

namespace {

using testing::Contains;
using testing::Not;

constexpr char probeScene[] = "Probe";

/// Stands for the scene that the song list leads to, and keeps what it was given.
class ProbeScene : public Scene {
public:
    explicit ProbeScene(std::optional<PickedSongParams>& picked) : m_picked(picked) {}

private:
    // If the event yields no PickedSongParams, `picked` stays as it was, and the tests see an
    // empty optional.
    void sceneCreated(const SceneEvent& event) override {
        if (const auto* params = event.paramsAs<PickedSongParams>())
            m_picked = *params;
    }

    std::optional<PickedSongParams>& m_picked;
};

// Looks at direct children alone and throws when none is a NewList, so a changed layout ends the
// test here with an error.
NewList& listIn(const Group& view) {
    for (std::size_t index = 0; index < view.numChildren(); ++index) {
        if (auto* list = dynamic_cast<NewList*>(&view.child(index)))
            return *list;
    }
    throw std::logic_error("no list");
}

// Relies on the row being a group whose first child is the button. The reference casts throw
// std::bad_cast if that layout changes.
Color faceOf(const DisplayObject& row) {
    const auto& button =
        dynamic_cast<const ActionButton&>(dynamic_cast<const Group&>(row).child(0));
    return dynamic_cast<const Rectangle&>(button.stateObject("normal")).color;
}

class TestSceneTest : public ScreenTest, public testing::WithParamInterface<ScreenInfo> {
protected:
    void startList() {
        start({.scene = sceneNames::testScene,
               .params = TestSceneParams{.nextScene = probeScene},
               .screen = GetParam()});
        scenes().define(probeScene, [this] { return std::make_unique<ProbeScene>(picked); });
        wait(settleTime);
    }

    std::optional<PickedSongParams> picked;
};

TEST_P(TestSceneTest, ListsTheBuiltInSongsByName) {
    startList();
    auto& scene = dynamic_cast<TestScene&>(*scenes().currentScene());
    const auto songs = scene.getSongList();
    std::vector<std::string> names;
    for (const auto& song : songs) {
        EXPECT_EQ(song.file, song.name + ".rmid");
        names.push_back(song.name);
    }
    EXPECT_THAT(names, Contains("ode_to_joy"));
    EXPECT_THAT(names, Contains("viola_ode_to_joy"));
    // The tutorial's file is a plain MIDI file.
    EXPECT_THAT(names, Not(Contains(testing::HasSubstr("tutorial"))));
    EXPECT_TRUE(sees(songs[0].name) && sees(songs[1].name));

    const auto& rows = listIn(view()).listItems();
    // Stripes alternate over the rows checked: rows 0 and 2 are clear, row 1 has an alpha of 200 /
    // 255, about 0.78.
    EXPECT_EQ(faceOf(*rows.getAtIndex(0)).alpha, 0);
    EXPECT_NEAR(faceOf(*rows.getAtIndex(1)).alpha, 200.0 / 255, 1e-9);
    EXPECT_EQ(faceOf(*rows.getAtIndex(2)).alpha, 0);
    // The list holds fewer row objects than there are songs, so a song's index can lie beyond the
    // last row.
    EXPECT_LT(rows.itemCount(), songs.size());
}

TEST_P(TestSceneTest, ATapOpensTheNextSceneWithTheSong) {
    startList();
    const auto songs = dynamic_cast<TestScene&>(*scenes().currentScene()).getSongList();
    tap(songs[1].name, 1s);
    EXPECT_EQ(look().scene, probeScene);
    ASSERT_TRUE(picked);
    EXPECT_EQ(picked->name, songs[1].name);
    EXPECT_EQ(picked->fileName, songs[1].file);
    // The list scene must be gone, not merely covered by the new one.
    EXPECT_EQ(scenes().findScene(sceneNames::testScene), nullptr);
}

TEST_P(TestSceneTest, ScrollsToLaterSongsAndTapsOneThere) {
    startList();
    const auto songs = dynamic_cast<TestScene&>(*scenes().currentScene()).getSongList();
    for (int stroke = 0; stroke < 3; ++stroke)
        drag({640, 650}, {640, 100}, 200ms);
    wait(3s);
    EXPECT_FALSE(sees(songs[0].name));
    const Screen screen = look();
    // The empty() test comes first because [0] on an empty result is undefined. The limit of 100
    // passes over names close to the top edge.
    const auto shown = std::ranges::find_if(songs, [&](const auto& song) {
        return !screen.all(song.name).empty() && screen.all(song.name)[0].box.top > 100;
    });
    ASSERT_NE(shown, songs.end());
    tap(shown->name, 1s);
    ASSERT_TRUE(picked);
    EXPECT_EQ(picked->fileName, shown->file);
}

TEST_P(TestSceneTest, ADragDoesNotOpenTheSongUnderTheFinger) {
    startList();
    const auto songs = dynamic_cast<TestScene&>(*scenes().currentScene()).getSongList();
    const Point row = boxOf(songs[2].name).center();
    press(row);
    // The finger is 40 units from where it went down when it lifts. The 1s wait after that equals
    // the time the tap test gives the next scene to open, so a scene opened by mistake would show.
    moveTo({row.x, row.y - 40});
    wait(500ms);
    release();
    wait(1s);
    EXPECT_EQ(look().scene, sceneNames::testScene);
    EXPECT_FALSE(picked);
}

INSTANTIATE_TEST_SUITE_P(PhoneAndTablet, TestSceneTest,
                         testing::Values(ScreenInfo::phone(), ScreenInfo::tablet()));

} // namespace
} // namespace virelle::test
