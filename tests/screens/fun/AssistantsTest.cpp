/*
 * Switches the assistants of the fun mode by tapping their icons and checks what then sounds and
 * moves. Each call of melodyHeard() covers the time since the log was last read, so the waits
 * before it decide which notes it returns.
 */
#include "engine/Runtime.h"
#include "engine/scene/SceneAdapter.h"
#include "screens/fun/FunModeFixture.h"
#include "screens/play/PlayProtocol.h"

namespace virelle::test {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

using AssistantsTest = FunModeFixture;

TEST_F(AssistantsTest, ALabelTellsTheStateForAWhileAndLeadsToTheHelp) {
    startEtude(Hand::Left);
    tap("virelle_off.png");
    EXPECT_GT(boxOf("Virelle     \non").left, 640);
    tap("virelle_on.png");
    wait(2500ms);
    EXPECT_TRUE(sees("Virelle     \noff"));
    tap("icon_how_to_play.png");
    EXPECT_EQ(topPopup(), "HelpAssistant");
    back();
    EXPECT_EQ(topPopup(), "");
    EXPECT_FALSE(sees("Virelle     \noff"));
}

TEST_F(AssistantsTest, VirelleAloneWaitsForTheBowAndLeavesItStill) {
    startEtude();
    bow.tiltTo(1);
    bow.letGo();
    const Bounds resting = boxOf("violin_bow.png");
    tap("virelle_off.png", 5s);
    // The four notes last seven beats, 3.5 s in all. A lone 62 after 5 s shows that the song did
    // not go on without a stroke.
    EXPECT_THAT(melodyHeard(), ElementsAre(62));
    EXPECT_EQ(boxOf("violin_bow.png"), resting);
}

TEST_F(AssistantsTest, WithMagicAngleTheBowMovesByItselfUntilAFingerTakesIt) {
    startEtude();
    tap("magic_angle_off.png", 0ms);
    tap("virelle_off.png", 2500ms);
    EXPECT_THAT(melodyHeard(), ElementsAre(62, 69));
    EXPECT_TRUE(sees("2")) << "the sector of the A string";
    const Bounds before = boxOf("violin_bow.png");
    wait(300ms);
    EXPECT_NE(boxOf("violin_bow.png"), before);

    bow.tiltTo(0);
    const Bounds held = boxOf("violin_bow.png");
    wait(4s);
    EXPECT_EQ(boxOf("violin_bow.png"), held);
    // The finger stops the bow's own motion but not the melody: the last two notes still sound,
    // and they earn nothing.
    EXPECT_THAT(melodyHeard(), ElementsAre(76, 55));
    EXPECT_TRUE(sees("0")) << "the score";
}

TEST_F(AssistantsTest, AChallengeRunLocksThemOff) {
    startEtude();
    tap("magic_angle_off.png", 0ms);
    tap("virelle_off.png");
    auto& scene = *scenes().currentAs<PlayProtocol>();
    scene.selectSong({.song = etude, .inDailyChallenge = true});
    wait(1s);
    EXPECT_LT(boxOf("magic_bkg_assistive.png").right, 12);
    EXPECT_FALSE(sees("magic_bkg_on.png"));
    tap("virelle_off.png", 3s);
    EXPECT_THAT(melodyHeard(), IsEmpty());

    // Without the flag the panel comes back to the left edge, but neither assistant resumes.
    scene.selectSong({.song = etude});
    wait(3s);
    EXPECT_NEAR(boxOf("magic_bkg_assistive.png").left, 0, 0.01);
    EXPECT_THAT(melodyHeard(), IsEmpty()) << "they stay off afterwards";
}

} // namespace
} // namespace virelle::test
