/*
 * Changes options in the settings menu and checks them in three places: on the scene behind the
 * menu, after a restart and in the reported events. Reports are read after the menu has closed,
 * since that is when a changed option is sent.
 */
#include "ShellFixture.h"
#include "plugins/Plugins.h"
#include "plugins/push/PushNotifications.h"

#include <gmock/gmock.h>

namespace virelle::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

constexpr char letters[] = "C  D  E  F  G  A  B";
constexpr char syllables[] = "Do Re Mi Fa Sol La Si";
constexpr char indian[] = "Sa Re Ga Ma Pa Dha Ni";

using SettingsTest = ShellTest;

TEST_F(SettingsTest, TheHandMirrorsEveryModeAtOnceAndAfterARestart) {
    for (const char* mode :
         {sceneNames::playFun, sceneNames::playWithNotes, sceneNames::playWithChords}) {
        SCOPED_TRACE(mode);
        startIn(mode);
        openSettings();
        const double rightHanded = boxOf("ic_setting.png").center().x;
        tap("Left");
        const double leftHanded = boxOf("ic_setting.png").center().x;
        // Mirrored about the middle of the 1280 wide stage: a button at 1200, for example, would
        // move to 80.
        EXPECT_NEAR(leftHanded, 1280 - rightHanded, 1);
        // Drops earlier events, so the report found next comes from closing the menu.
        log();
        back();
        EXPECT_THAT(reported("Setting Hand", "Action"), ElementsAre(mode));

        restart();
        EXPECT_NEAR(boxOf("ic_setting.png").center().x, leftHanded, 1);
        openSettings();
        // Restores the right hand for the next mode, whose first measurement is taken as the
        // right-handed one.
        tap("Right");
    }
}

TEST_F(SettingsTest, ThePositionMovesTheFingerboardButOnlyWhenChosenOverIt) {
    startIn(sceneNames::playWithNotes);
    openSettings();
    // The A3 label stands for the fingerboard, as it moves along with it.
    const auto stringY = [this] { return boxOf("A3").center().y; };
    const double centre = stringY();
    tap("Bottom");
    EXPECT_GT(stringY(), centre);
    tap("Top");
    const double top = stringY();
    EXPECT_LT(top, centre);
    tap("btn_close.png");
    EXPECT_THAT(reported("Setting Position", "Label"), ElementsAre("Top"));

    startIn(sceneNames::playWithChords);
    openSettings();
    // Chosen over the chords mode, this sets the fun mode's position only. The notes mode must
    // still show its strings at the top after the restart, and no position is reported.
    tap("Bottom");
    back();
    EXPECT_THAT(reported("Setting Position", "Label"), IsEmpty());
    openCarousel();
    tap("mode_note.png", 2s);
    restart();
    EXPECT_EQ(settings().funModeStringOptIndex, StringsPosition::Bottom);
    EXPECT_EQ(stringY(), top);
}

TEST_F(SettingsTest, NoteNamesChangeWhenTheMenuClosesOnAnotherSystem) {
    startIn(sceneNames::playWithNotes);
    openSettings();
    EXPECT_FALSE(sees(syllables));
    tap(letters);
    EXPECT_TRUE(sees(syllables));
    // A tap outside the open list closes it without a choice, so the note names stay as they were.
    tap("Notifications");
    EXPECT_FALSE(sees(syllables));
    EXPECT_TRUE(sees("A3"));

    tap(letters);
    tap(syllables);
    EXPECT_TRUE(sees("La") && !sees("A3"));
    EXPECT_EQ(settings().stringOptIndex, StringsPosition::Center) << "it lay under the menu";

    const Point field = boxOf(syllables).center();
    tap(field);
    // Drags the open list 320 pixels down to bring the last system into reach, then waits for it
    // to come to rest.
    drag(field - Point{0, 220}, field + Point{0, 100});
    wait(2s);
    tap(indian);
    back();
    // Only the system in force on closing is reported, not the syllables chosen on the way.
    EXPECT_THAT(reported("Setting Note Name", "Label"), ElementsAre(indian));

    restart();
    EXPECT_TRUE(sees("Dha"));
    openSettings();
    // The field shows the stored system in the place where the old one stood.
    EXPECT_NEAR(boxOf(indian).center().y, field.y, 1);
}

TEST_F(SettingsTest, TheSwitchEndsTheSubscriptionForLaterRunsToo) {
    startIn(sceneNames::playWithChords);
    openSettings();
    tap("switch_on.png");
    EXPECT_FALSE(services().plugins.push.isSubscribed());

    // The subscription must stay off in a new run, and the switch must be able to bring it back.
    restart();
    EXPECT_FALSE(services().plugins.push.isSubscribed());
    openSettings();
    tap("switch_off.png");
    EXPECT_TRUE(services().plugins.push.isSubscribed());
}

} // namespace
} // namespace virelle::test
