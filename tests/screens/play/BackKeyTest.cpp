/*
 * Presses the back key in play scenes while dialogs, panels, an overlay or a result lie over them,
 * and checks that one press takes away the front one and leaves those beneath. Once nothing is
 * open the key reaches the scene, which answers with QuitDialog, so the tests use that dialog as
 * proof that nothing is left to take the key.
 */
#include "core/Core.h"
#include "core/SceneNames.h"
#include "core/language/StringKey.h"
#include "core/score/MaxScores.h"
#include "engine/Runtime.h"
#include "engine/scene/SceneAdapter.h"
#include "music/SongCollections.h"
#include "online/Online.h"
#include "online/account/User.h"
#include "screens/SceneParams.h"
#include "screens/Services.h"
#include "screens/controls/ControlPanel.h"
#include "screens/fun/result/NewSongUnlock.h"
#include "screens/play/PlayProtocol.h"
#include "support/BowPlayer.h"
#include "support/NotesPlayer.h"
#include "support/ScreenTest.h"
#include "ui/Ui.h"

#include <gmock/gmock.h>

namespace virelle::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class BackKeyTest : public ScreenTest {
protected:
    std::vector<std::string> popups() const { return look().popups; }
};

TEST_F(BackKeyTest, OnAPlaySceneItGoesToThePopupInFrontAndNeverBeneath) {
    struct Case {
        const char* popup;
        std::function<void(Services&)> open;
        /// What is open after the key.
        std::vector<std::string> left;
    };
    // The cases run in order on one scene. The popup that keeps the key has to come last, as the
    // clean-up after each case cannot close it.
    const Case cases[] = {
        {"a dialog",
         [](Services& services) { services.ui.dialog.tell(StringKey::TITLE_ERROR, "Full"); },
         {}},
        // As the songbook flies in under the dialog of a failed save at the start.
        {"a dialog over a panel of the scene that opened after it",
         [](Services& services) {
             // The dialog opens first and the panel after it, yet the dialog is the one in front:
             // the key takes it away and the panel stays.
             services.ui.dialog.tell(StringKey::TITLE_ERROR, "Full");
             scenes().currentScene()->view().add<ControlPanel>(services, PlayMode::Notes).show();
         },
         {"ControlPanel"}},
        {"a popup that keeps the key to itself",
         [](Services& services) { stage().add<Popup>(services.ui).show(); },
         {"Popup"}},
    };
    start(notesMode());
    for (const Case& step : cases) {
        SCOPED_TRACE(step.popup);
        step.open(services());
        wait(settleTime);
        back();
        EXPECT_EQ(popups(), step.left);
        // Clears what the case left, so that the next one starts with nothing open. It stops at
        // "Popup", which ignores the key, and after three presses at the latest, so a popup that
        // will not close cannot hang the test.
        for (int press = 0; press < 3 && !topPopup().empty() && topPopup() != "Popup"; ++press)
            back();
    }
    EXPECT_THAT(popups(), ElementsAre("Popup"));
    // The key cannot close this popup, so it is removed by hand before the scene can hear the key.
    services().ui.showPopup.top()->removeSelf();
    back();
    EXPECT_THAT(popups(), ElementsAre("QuitDialog")) << "the scene hears the key once all are shut";
}

TEST_F(BackKeyTest, TheLeaderboardOverTheResultClosesBeforeTheResult) {
    const SongRecord song = songCollections::tutorialSong();
    start(BowPlayer::funMode(song));
    BowPlayer(*this).playToEnd();
    waitUntil([this] { return topPopup() == "PopupResultPlayFun"; });
    // The callback holds the song by reference, which is valid as the song lives to the end of the
    // test, past the wait below.
    runtime().dispatch([&song] {
        scenes().openOverlay(sceneNames::globalLeaderboard,
                             {.params = LeaderboardParams{song.file}});
    });
    wait(settleTime);
    ASSERT_EQ(look().overlay, sceneNames::globalLeaderboard);

    back();
    EXPECT_FALSE(look().overlay);
    EXPECT_THAT(popups(), ElementsAre("PopupResultPlayFun"));
}

// A signed-in player wins a level in the daily challenge, and goes back to the fun mode.
TEST_F(BackKeyTest, TheLevelUpAfterTheChallengeClosesAndLeavesNoDialogBeneath) {
    const SongRecord song = songCollections::tutorialSong();
    start(BowPlayer::funMode(song));
    services().core.maxScores.setMaxScore(song.file, song);
    // Fills in the user data directly, so the player counts as signed in without any login.
    User& user = services().online.user;
    user.userData.uid = "u1";
    user.userData.providerId = Provider::Google;
    scenes().currentAs<PlayProtocol>()->selectSong({.song = song, .inDailyChallenge = true});
    BowPlayer(*this).playToEnd();
    waitFor("CLAIM REWARD", 20s);
    // Leaves the challenge for the fun mode, where the popup about the new song is already in
    // front.
    back(1s);
    ASSERT_EQ(look().scene, sceneNames::playFun);
    ASSERT_THAT(popups(), ElementsAre("NewSongUnlock"));

    back();
    EXPECT_THAT(popups(), IsEmpty());
    // Looked up by its text as well, since a dialog that stayed on the screen without being listed
    // as a popup would pass the check above.
    EXPECT_FALSE(sees("Level Up"));
    back();
    EXPECT_THAT(popups(), ElementsAre("QuitDialog"));
    EXPECT_TRUE(sees("Do you want to quit?"));
}

} // namespace
} // namespace virelle::test
