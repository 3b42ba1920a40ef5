/*
 * Runs the built program as a separate process on the virtual display and answers its first screen
 * with a real mouse click. A rehearsal inside the test finds out where the button stands, so no
 * position is fixed here.
 */
#include "engine/io/Text.h"
#include "support/ScreenTest.h"
#include "support/Shell.h"
#include "window/VirtualDisplay.h"

namespace virelle::test {
namespace {

TEST(RealApp, StartsInAWindowTakesAClickAndEndsCleanly) {
    useVirtualDisplay();
    Player rehearsal;
    rehearsal.start({.isFirstLaunch = true});
    rehearsal.waitFor("GET STARTED");
    rehearsal.wait(1s);
    const Point button = rehearsal.boxOf("GET STARTED").center();

    const TemporaryFolder home;
    const std::string click = "xdotool mousemove " + std::to_string(static_cast<int>(button.x)) +
                              " " + std::to_string(static_cast<int>(button.y)) + " click 1";
    // The temporary folder serves as configuration, cache and documents. The script clicks every
    // half second, up to 240 times, until the settings record the answer. Then it ends the program
    // with kill, and wait hands on the program's own exit status, which must be 0.
    const CommandResult result =
        runCommand("cd " + shellWord(home.path()) + "\nXDG_CONFIG_HOME=$PWD XDG_CACHE_HOME=$PWD " +
                   builtProgram("virelle") + " --documents . --locale en_US &\n" +
                   "for attempt in $(seq 240); do sleep 0.5; " + click + R"(
                        grep -qs 'showLanguagePopup[^,]*true' Settings && echo answered && break
                    done
                    kill $!; wait $!)");
    EXPECT_EQ(trim(result.output), "answered") << result.errors;
    EXPECT_EQ(result.status, 0) << result.errors;
}

} // namespace
} // namespace virelle::test
