/*
 * Walks one long path through the app, once on a phone screen and once on a tablet: first launch,
 * fun mode, carousel, notes, chords, quit and restart. The order matters, as each step begins on
 * the scene and popups the one before it left behind.
 */
#include "ShellFixture.h"

namespace virelle::test {
namespace {

class NavigationTest : public ShellTest, public ::testing::WithParamInterface<ScreenInfo> {
protected:
    // Compares the whole popup stack from bottom to top, so the default empty list also demands
    // that nothing is open.
    void expectAt(const std::string& scene, const std::vector<std::string>& popups = {}) {
        const Screen screen = look();
        EXPECT_EQ(screen.scene, scene);
        EXPECT_EQ(screen.popups, popups);
    }

    // Needs the scene to be current with no popup open, and leaves it that way. The trace names
    // the scene in a failure, as three modes share these checks.
    void visitThePopupsOf(const std::string& scene) {
        SCOPED_TRACE(scene);
        back();
        expectAt(scene, {"QuitDialog"});
        back();
        tap("ic_setting.png");
        expectAt(scene, {"ControlPanel"});
        back();
        chooseFromMenu("Credits");
        expectAt(scene, {"CreditPopup"});
        back();
        chooseFromMenu("Settings");
        tap("OPEN SOUNDFONT FILE");
        expectAt(scene, {"SettingsPopup", "ListFile"});
        back();
        expectAt(scene, {"SettingsPopup"});
        // The file list is closed once by the back key and once by its button; either way the
        // settings below must stay open.
        tap("OPEN SOUNDFONT FILE");
        tap("btn_close.png");
        expectAt(scene, {"SettingsPopup"});
        back();
        expectAt(scene);
    }

    void chooseMode(const std::string& card) {
        openCarousel();
        tap(card, 2s);
    }
};

TEST_P(NavigationTest, FromAFirstLaunchEveryModeAndPopupIsReachedAndLeft) {
    // Only the notes mode has a scene of its own for screens above 7 inches.
    const std::string notesScene =
        GetParam().diagonalInches > 7 ? "PlayWithNotes_Tablet" : "PlayWithNotes";
    start({.scene = "", .screen = GetParam(), .isFirstLaunch = true});
    waitFor("btn_rounded_float.png");
    wait(settleTime);
    tap("btn_rounded_float.png");
    waitFor("Next");
    // During the tutorial the back key opens no quit dialog, and the tutorial can still be
    // continued.
    back();
    expectAt("PlayFun");
    tap("Next");
    tap("OK, got it", 1500ms);
    visitThePopupsOf("PlayFun");

    openCarousel();
    tap("christmas_gift.png");
    expectAt("SelectMode", {"MoreApps"});
    back();
    tap("flag_border.png");
    expectAt("SelectMode", {"PopupLanguage"});
    back();
    back(1s);
    expectAt("PlayFun", {"Songbook"});
    back();

    chooseMode("mode_note.png");
    expectAt(notesScene, {"TutorialPlayNote"});
    tap("NEXT", 1s);
    tap("OK, got it");
    closePopups();
    visitThePopupsOf(notesScene);

    chooseMode("mode_chords.png");
    visitThePopupsOf("PlayWithChords");
    back();
    tap("Yes");
    EXPECT_TRUE(driver().hasExited());

    // The app comes back in the mode that was last open, not in the fun mode of the first launch.
    restart();
    expectAt("PlayWithChords");
}

INSTANTIATE_TEST_SUITE_P(OnBothScreens, NavigationTest,
                         ::testing::Values(ScreenInfo::phone(), ScreenInfo::tablet()),
                         [](const auto& run) { return run.index == 0 ? "Phone" : "Tablet"; });

} // namespace
} // namespace virelle::test
