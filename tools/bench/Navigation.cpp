/*
 * Checks that going about the app does not pile up memory, display objects or timers, and measures
 * how the carousel paints while it is being turned. The first benchmark drives a player through
 * 200 changes of mode and compares the footprint after 10 with that after 200. The second opens a
 * windowed app and feeds the carousel touches from a timer for five seconds.
 */
#include "bench/frame/FindIn.h"
#include "bench/frame/WindowedApp.h"
#include "core/SceneNames.h"
#include "core/settings/SettingValues.h"
#include "engine/Runtime.h"
#include "engine/display/Group.h"
#include "engine/time/Timers.h"
#include "screens/shell/carousel/SelectModeSlide.h"
#include "support/Player.h"
#include "ui/layout/Align.h"

#include <cmath>

namespace virelle::bench {

namespace {

struct Footprint {
    double megabytes = 0;
    double displayObjects = 0;
    double timers = 0;
};

// Counts the object itself and everything below it, so a group with two plain children counts as
// 3.
double countObjects(const DisplayObject& object) {
    double count = 1;
    if (const auto* group = dynamic_cast<const Group*>(&object)) {
        for (std::size_t index = 0; index < group->numChildren(); ++index)
            count += countObjects(group->child(index));
    }
    return count;
}

/// Each change goes from the carousel into the next mode, opens its settings, and comes back.
Footprint changeModes(test::Player& player, int from, int to) {
    constexpr std::array cards{"mode_chords.png", "mode_fun.png", "mode_note.png"};
    // The end is exclusive, so the calls with 0 to 10 and 10 to 200 make 200 changes in all. The
    // cards carry on in turn: change 10 taps card 10 % 3 = 1.
    for (int change = from; change < to; ++change) {
        player.tap(cards[change % cards.size()], 2s);
        // The taps below need a screen without popups. The loop ends only once back() has closed
        // the last of them.
        while (!player.topPopup().empty())
            player.back();
        player.tap("ic_setting.png");
        player.tap("Settings", 1s);
        player.back();
        player.tap("ic_setting.png");
        player.tap("ic_home.png", 1500ms);
    }
    return {residentMegabytes(), countObjects(stage()), 1.0 * timers().pendingCount()};
}

void reportGrowth(const std::string& what, const std::string& unit, double early, double late) {
    report({what + " after 10 changes of mode", early, unit});
    // The later figure may exceed the earlier by 5 percent: 200 display objects at first allow 210
    // at the end.
    report({"the same after 200", late, unit, 1.05 * early});
}

void measureChangesOfMode() {
    test::Player player;
    player.start({.scene = sceneNames::selectMode, .settings = [](SettingValues& values) {
                      values.showTutorialPlayFun = true;
                      values.showTutorialPlayNote = true;
                  }});
    player.wait(100ms);
    // The first ten changes serve as a warm-up, so that what is loaded once and kept counts in
    // both footprints.
    const Footprint early = changeModes(player, 0, 10);
    const Footprint late = changeModes(player, 10, 200);
    reportGrowth("memory", "MB", early.megabytes, late.megabytes);
    reportGrowth("display objects", "", early.displayObjects, late.displayObjects);
    reportGrowth("timers", "", early.timers, late.timers);
}

/// Drags the carousel to and fro, by more than a card each way.
void keepTurning(const Owner& owner) {
    const auto touch = [](TouchPhase phase) {
        const Bounds screen = screenBounds();
        // The finger swings 0.45 of the screen's width to either side of the centre. A full swing
        // takes 2 * pi * 400 ms, about 2.5 s, so the run holds about two.
        const Point finger =
            screen.center() + Point{0.45 * screen.width() * std::sin(now() / 400ms), 0};
        auto& carousel = *findIn<SelectModeSlide>(stage());
        carousel.touch.emit({.phase = phase, .x = finger.x, .y = finger.y, .time = now()});
    };
    touch(TouchPhase::Began);
    // No end of the touch is ever sent, so the carousel stays under the finger for the whole run.
    timers().every(8ms, owner, [touch] { touch(TouchPhase::Moved); });
}

void measureCarousel() {
    WindowedApp app({.scene = sceneNames::selectMode});
    const auto run = app.play(5s, [&] { keepTurning(app); });
    reportFrames("the turning carousel", run);
}

const Benchmark modes("modes", measureChangesOfMode);
const Benchmark carousel("carousel", measureCarousel);

} // namespace

} // namespace virelle::bench
