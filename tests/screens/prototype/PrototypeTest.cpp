#include "core/SceneNames.h"
#include "engine/Runtime.h"
#include "engine/scene/SceneAdapter.h"
#include "screens/harness/TestScene.h"
#include "screens/prototype/NotesRhythm2.h"
#include "screens/prototype/PrototypeFixture.h"
#include "screens/prototype/rules/RhythmRun.h"

namespace virelle::test {

namespace {

class PrototypeTest : public PrototypeFixture {};

TEST_P(PrototypeTest, PlaysASongFromTheListToItsEndAndGoesBack) {
    startInList();
    const auto songs = dynamic_cast<TestScene&>(*scenes().currentScene()).getSongList();
    chooseSong(songs[0].name);
    shot("/tmp/i15p-start" + std::to_string(GetParam().width) + "x" +
         std::to_string(GetParam().height) + ".png");
    std::cerr << "steps " << run().stepCount() << "\n";
    const std::size_t steps = run().stepCount();
    const auto struck = playToTheEnd();
    EXPECT_EQ(struck.size(), steps);
    wait(1s);
    EXPECT_EQ(look().scene, sceneNames::testScene);
}

INSTANTIATE_TEST_SUITE_P(PhoneAndTablet, PrototypeTest,
                         testing::Values(ScreenInfo::phone(), ScreenInfo::tablet()));

} // namespace
} // namespace virelle::test
