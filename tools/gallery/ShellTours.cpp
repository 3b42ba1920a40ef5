/*
 * Walks through the first launch, the mode selection, the settings and the notices. Most screens
 * are reached by tapping as a player would, but the rating and update notices are added to the
 * view directly, with the services of the running app. Each notice is closed before the next is
 * opened, except the last, which ends with the app.
 */
#include "core/Core.h"
#include "core/SceneNames.h"
#include "engine/Platform.h"
#include "gallery/Tours.h"
#include "gallery/Visitor.h"
#include "screens/shell/notices/CheckUpdatePopup.h"
#include "screens/shell/notices/PopupBookkeeping.h"
#include "screens/shell/notices/RateReminderr.h"
#include "sound/Sound.h"
#include "ui/Ui.h"

namespace virelle::test {

namespace {

void firstLaunch(Visitor& visitor) {
    visitor.arriveForTheFirstTime();
    // arriveForTheFirstTime does not wait for the screen to settle as arriveIn does, so the splash
    // is still there to be photographed.
    visitor.photograph("start-splash");
    // The splash lasts for no fixed time, so the walk waits for the language screen's button
    // instead; tapping earlier would find nothing.
    visitor.waitFor("btn_rounded_float.png");
    visitor.wait(1s);
    visitor.photograph("start-language");
    visitor.tap("triangle.png");
    visitor.photograph("start-language-picker");
    visitor.back();
    visitor.tap("btn_rounded_float.png");
    visitor.waitForFirstScene();
    visitor.wait(3s);
    visitor.photograph("start-tutorial-1");
    visitor.tapText(StringKey::BUTTON_NEXT, 1500ms);
    visitor.photograph("start-tutorial-2");
    visitor.tapText(StringKey::BUTTON_OK_GOT_IT, 8s);
    visitor.photograph("start-first-song");
}

void modes(Visitor& visitor) {
    visitor.arriveIn(sceneNames::selectMode);
    visitor.wait(2s);
    visitor.photograph("modes");
    visitor.tap("christmas_gift.png");
    visitor.photograph("modes-more-apps");
}

void settings(Visitor& visitor) {
    visitor.arriveIn(sceneNames::playWithChords);
    visitor.chooseFromMenu("menu_shape_credit.png");
    visitor.photograph("credits");
    visitor.back();
    visitor.chooseFromMenu("menu_shape_setting.png");
    visitor.photograph("settings");
    visitor.tap("settings_icon_drop.png");
    visitor.photograph("settings-note-names");
    visitor.tap("settings_icon_drop.png");
    visitor.tap("OPEN SOUNDFONT FILE", 1500ms);
    visitor.photograph("settings-soundfonts");
}

void notices(Visitor& visitor) {
    visitor.arriveIn(sceneNames::playWithChords);
    // The references belong to the app that arriveIn has just started, so they are fetched after
    // it and must not be used after another arrival.
    Core& core = visitor.services().core;
    Ui& ui = visitor.services().ui;

    // Going back with nothing open brings up the quit notice; going back once more closes it, so
    // that the next notice stands alone.
    visitor.back();
    visitor.photograph("notice-quit");
    visitor.back();

    visitor.view().add<RateReminderr>(ui).show();
    visitor.wait(1s);
    visitor.photograph("notice-rate");
    visitor.back();

    // Declared in the walk itself rather than inside the call below, so it lives on while the
    // update popup is shown and closed.
    PopupBookkeeping bookkeeping(core.store, core.platform.calendar);
    visitor.view()
        .add<CheckUpdatePopup>(ui, core.guard, visitor.services().sound.synth, bookkeeping)
        .showVersions({{"1.2", "Ten new songs\nA warmer cello"}, {"1.1", "A daily challenge"}});
    visitor.wait(1s);
    visitor.photograph("notice-update");
    visitor.back();

    ui.dialog.showActivityIndicator();
    visitor.wait(1s);
    visitor.photograph("notice-waiting");
    // Quits with the indicator still up, as no later step needs the screen, and while
    // `bookkeeping` is still in scope.
    visitor.quit();
}

} // namespace

std::vector<Tour> shellTours() {
    return {{"start", firstLaunch}, {"modes", modes}, {"settings", settings}, {"notices", notices}};
}

} // namespace virelle::test
