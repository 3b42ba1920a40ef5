/*
 * Runs the app inside the ScreenTest fixture and checks which listener gets the back key, that a
 * throwing timer does not stop the others, and how calendar and timers part ways during
 * suspension. The back-key listeners share one string, which the fixture's helper empties before
 * the press and reads after it. Each test calls start() first and then moves time on with wait().
 */
#include "engine/Runtime.h"
#include "engine/scene/SceneAdapter.h"
#include "support/ScreenTest.h"
#include "ui/Ui.h"

namespace virelle::test {
namespace {

using namespace ::testing;

class AppTest : public ScreenTest {
protected:
    struct Listening : Scene {
        explicit Listening(std::string& heard) : heard(heard) {}

        bool onKeyEvent() override {
            // Appending rather than overwriting makes a second hearer visible: had the overlay and
            // the scene both heard one press, the string would be longer than "overlay".
            heard += name();
            return false;
        }

        std::string& heard;
    };

    /// Who answered the back key.
    std::string backKey() {
        heard.clear();
        back(50ms);
        return heard;
    }

    std::string heard;
};

TEST_F(AppTest, TheBackKeyGoesToTheTopPopupElseTheOverlayElseTheScene) {
    start();
    for (const char* name : {"scene", "overlay"})
        scenes().define(name, [this] { return std::make_unique<Listening>(heard); });
    scenes().openScene("scene", {.effect = SceneEffect::Fade, .time = 30ms});
    EXPECT_EQ(backKey(), "") << "while the scene changes";
    wait(100ms);
    EXPECT_EQ(backKey(), "scene");
    EXPECT_FALSE(driver().hasExited());
    scenes().openOverlay("overlay");
    EXPECT_EQ(backKey(), "overlay");

    PopupStack& popups = services().ui.showPopup;
    // The append leaves text in the string, so this handler returns true, whereas the listening
    // scenes return false.
    popups.push(view().add<Group>(), [this] { return !(heard += "popup").empty(); });
    EXPECT_EQ(backKey(), "overlay") << "the overlay covers the scene's popup";
    Group& overOverlay = scenes().overlay()->view();
    auto& answering = overOverlay.add<Group>();
    popups.push(answering, [this] { return !(heard += "popup").empty(); });
    EXPECT_EQ(backKey(), "popup");
    auto& silent = overOverlay.add<Group>();
    popups.push(silent);
    EXPECT_EQ(backKey(), "") << "what a popup covers never hears the key";
    popups.remove(silent);
    popups.remove(answering);
    scenes().overlay()->lockBack = true;
    EXPECT_EQ(backKey(), "");
}

TEST_F(AppTest, AnExceptionFromAListenerIsLoggedAndTheAppGoesOn) {
    start();
    bool wentOn = false;
    timers().after(10ms, view(), [] { throw std::runtime_error("broken"); });
    timers().after(10ms, view(), [&] { wentOn = true; });
    wait(20ms);
    EXPECT_THAT(takeAppErrors(), ElementsAre(EndsWith("broken")));
    EXPECT_TRUE(wentOn);
}

TEST_F(AppTest, WhileSuspendedTheDateGoesOnAndTimersDoNot) {
    start();
    const Calendar& calendar = services().platform.calendar;
    const EpochMilliseconds before = calendar.now();
    EpochMilliseconds firedAt = 0;
    // The timer needs 105 ms of running time, while the calendar also counts the 5000 ms of
    // suspension, so it fires 5000 + 105 = 5105 ms after `before`.
    timers().after(105ms, view(), [&] { firedAt = calendar.now(); });
    driver().system(SystemEvent::ApplicationSuspend);
    wait(5s);
    driver().system(SystemEvent::ApplicationResume);
    wait(1s);
    EXPECT_NEAR(firedAt - before, 5105, 1);
}

} // namespace
} // namespace virelle::test
