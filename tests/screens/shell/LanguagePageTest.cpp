/*
 * Drives the language popups as a user would: the page shown on a first launch, the picker it
 * opens, the picker on its own, and the way from there to the community scene. Each test launches
 * with a device locale or a stored language, taps what is on screen, then reads the top popup, the
 * stored setting or the localizer. Waits stand between a step and its check, because popups and
 * scenes need simulated time to settle.
 */
#include "core/Core.h"
#include "core/language/Localizer.h"
#include "core/settings/ApplicationSettings.h"
#include "engine/Runtime.h"
#include "engine/graphics/PictureLibrary.h"
#include "engine/scene/SceneAdapter.h"
#include "online/Online.h"
#include "online/account/User.h"
#include "screens/SceneParams.h"
#include "screens/shell/PopupLanguage.h"
#include "screens/shell/TranslationSource.h"
#include "screens/shell/UiLanguages.h"
#include "support/ScreenTest.h"

namespace virelle::test {
namespace {

class LanguagePageTest : public ScreenTest {
protected:
    // Returns only once the first-launch page is the top popup and has settled, so a test can tap
    // at once.
    void startFirstLaunch(const std::string& locale) {
        start({.options = [locale](AppOptions& app) { app.platform.system.locale = locale; },
               .isFirstLaunch = true});
        waitUntil([this] { return topPopup() == "PopupLanguageFirstLaunch"; });
        wait(settleTime);
    }

    void getStarted() {
        tap("btn_rounded_float.png");
        waitForFirstScene();
    }

    const std::optional<std::string>& storedLanguage() { return services().core.settings.language; }
};

TEST_F(LanguagePageTest, OffersTheDevicesLanguageOnTheFirstLaunchOnly) {
    startFirstLaunch("pt_BR");
    EXPECT_TRUE(sees("Portuguese (Português)"));
    EXPECT_TRUE(sees("flag_brazil.png"));
    // The back key must not dismiss this page even after three seconds; only the start button
    // leads on, which stores the language.
    back(3s);
    EXPECT_EQ(topPopup(), "PopupLanguageFirstLaunch");
    getStarted();

    restart();
    EXPECT_EQ(storedLanguage(), "pt");
    EXPECT_EQ(topPopup(), "");
}

TEST_F(LanguagePageTest, AChoiceInThePickerOutlivesAQuitBeforeTheStartButton) {
    startFirstLaunch("zh_CN");
    tap("English (English)");
    tap("English");
    EXPECT_EQ(topPopup(), "PopupLanguage");

    // Turns the wheel far down before the entry is tapped.
    runtime().feedWheel({640, 360}, {0, -10000});
    tap("中文");
    EXPECT_EQ(topPopup(), "PopupLanguageFirstLaunch");
    EXPECT_TRUE(sees("Chinese (中文)"));

    // Quits without the start button. With the same zh_CN locale the page first offered English,
    // so finding Chinese here can only come from the stored choice.
    startFirstLaunch("zh_CN");
    tap("Chinese (中文)");
    back();
    getStarted();
    // Chinese is kept under the code zw, not zh; the last test checks that zh has no name.
    EXPECT_EQ(storedLanguage(), "zw");
}

TEST_F(LanguagePageTest, ThePlainPickerAppliesEachChoiceAndStaysOpen) {
    start({.settings = [](SettingValues& settings) { settings.language = "de"; }});
    auto& picker = view().add<PopupLanguage>(services());
    std::vector<std::string> applied;
    // The slot reads the localizer while the signal fires, so applied holds the language in force
    // at that moment: first de, then it.
    picker.onSelectLanguage.connect(
        picker, [&] { applied.push_back(services().core.localizer.getLanguage()); });

    picker.show();
    wait(settleTime);
    tap("Italiano");
    // The picker is still open, and its radio mark has moved to the row just chosen.
    EXPECT_NEAR(boxOf("language_radio_on.png").center().y, boxOf("Italiano").center().y, 1);
    tap("btn_close.png");
    picker.show();
    wait(settleTime);
    EXPECT_THAT(applied, testing::ElementsAre("de", "it"));
    EXPECT_EQ(services().online.user.userData.userLang, "it");
}

TEST_F(LanguagePageTest, TheCommunityOpensOnlyOnceItsTranslationsHaveComeAndLeadsBack) {
    // Answers at once and passes isDown on: true keeps the picker where it is, false lets the
    // community scene open.
    struct Source : TranslationSource {
        void getTopTranslationByLang(const std::string&, const Owner&,
                                     std::function<void(bool)> done) override {
            done(isDown);
        }
        void getAllTranslationByKeyNUser(const std::string&, const std::string&) override {}
        bool isDown = true;
    } source;
    start();
    TranslationParams params;
    scenes().define("TranslationByLanguage", [&] {
        auto scene = std::make_unique<Scene>();
        scene->entered.connect(*scene, [&](const SceneEvent& event) {
            params = std::any_cast<TranslationParams>(event.params);
        });
        return scene;
    });
    auto& picker = view().add<PopupLanguage>(services());
    picker.show();
    picker.goToTranslateCommunity(source);
    wait(settleTime);
    EXPECT_EQ(topPopup(), "PopupLanguage");

    source.isDown = false;
    picker.goToTranslateCommunity(source);
    wait(settleTime);
    // Stops here on failure, since params is filled only when the scene is entered and
    // callbackOnHide would otherwise be called on a default value.
    ASSERT_EQ(params.language, "es");
    params.callbackOnHide();
    wait(settleTime);
    EXPECT_EQ(look().scene, blankScene);
}

TEST_F(LanguagePageTest, EveryLanguageOfTheInterfaceIsListedWithItsFlag) {
    start();
    EXPECT_EQ(uiLanguages::getLanguageInfo().size(), Localizer::supportedCodes().size());
    // value() throws for a code without a flag, so this catches a missing entry as well as a
    // picture that fails to load.
    for (const std::string_view code : Localizer::supportedCodes())
        EXPECT_NO_THROW(pictures().loadResource(uiLanguages::getFlag(code).value())) << code;
    EXPECT_EQ(uiLanguages::getEngName("zh"), std::nullopt);
}

} // namespace
} // namespace virelle::test
