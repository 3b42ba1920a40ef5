/*
 * Plays the app from a screen test by way of a Driver, which start and restart create and quit
 * destroys. Before the app starts, the loading scene can be replaced by one that leads to the
 * scene under test, and the settings are stored in advance. Gestures are built from press, wait
 * and release, and queries from what look returns. Logged "App Error" events collect across
 * launches and fail the test at the end unless they were taken.
 */
#include "support/ScreenTest.h"

#include "core/Core.h"
#include "core/settings/ApplicationSettings.h"
#include "engine/Runtime.h"
#include "engine/io/Text.h"
#include "engine/scene/SceneAdapter.h"
#include "plugins/Plugins.h"
#include "screens/shell/LoadingScene.h"

#include <cmath>

namespace virelle::test {

namespace {

constexpr Milliseconds frameTime{1000.0 / 60};
constexpr Milliseconds tapTime = 50ms;

/// Makes the start-up end in that scene.
void openInstead(Services& services, const std::string& scene, const std::any& params) {
    // An empty name leaves the loading scene as it is, so the app picks its own first scene.
    if (scene.empty())
        return;
    // Holds copies of the name and the parameters, because it runs later, when the loading scene
    // is done.
    const Action open = [scene, params] { scenes().openScene(scene, {.params = params}); };
    // Redefined under its old name, so waitForFirstScene can still tell by the name that loading
    // goes on. The factory refers to services, which must exist for as long as it may be called.
    scenes().define("LoadingScene",
                    [&services, open] { return std::make_unique<LoadingScene>(services, open); });
}

// Loads first, so that values the test does not change are written back as they were. The language
// flag is set before the change, which may therefore reset it.
void preset(ApplicationSettings& settings, const std::function<void(SettingValues&)>& change) {
    settings.loadSettings();
    settings.showLanguagePopup = true;
    if (change)
        change(settings);
    settings.saveSettings();
}

} // namespace

ScreenTest::ScreenTest() = default;

// The app is closed before the check, so errors from its shutdown count too.
ScreenTest::~ScreenTest() {
    quit();
    EXPECT_THAT(m_appErrors, ::testing::IsEmpty()) << "the app logged \"App Error\"";
}

void ScreenTest::start(Launch given) {
    quit();
    // Kept as a member because restart needs the same screen, options and scene again.
    m_launch = std::move(given);
    launch([this](Services& services) {
        openInstead(services, m_launch.scene, m_launch.params);
        if (!m_launch.isFirstLaunch)
            preset(services.core.settings, m_launch.settings);
    });
    // A first launch returns without waiting, so a test can watch what comes before the first
    // scene.
    if (!m_launch.isFirstLaunch)
        waitForFirstScene();
}

void ScreenTest::start() {
    start({});
}

void ScreenTest::restart() {
    quit();
    // Only the blank scene is forced again; after other launches the app finds its own way from
    // what it stored.
    launch([this](Services& services) {
        if (m_launch.scene == blankScene)
            openInstead(services, blankScene, {});
    });
    waitForFirstScene();
}

void ScreenTest::quit() {
    // The next launch begins at this date, so a run of 5 seconds moves it on by 5000.
    if (m_driver)
        date += static_cast<EpochMilliseconds>(m_driver->clock().count());
    m_driver.reset();
}

void ScreenTest::launch(std::function<void(Services&)> prepare) {
    Driver::Options options{.now = date};
    PlatformOptions& platform = options.app.platform;
    // Only the resources come from the standard folders.
    platform.folders = {.resources = Folders::standard().resources,
                        .documents = documents(),
                        .temporary = m_root / "temporary",
                        .storage = storage()};
    platform.system.screen = m_launch.screen;
    platform.system.deviceId = "test device";
    // Comes after the defaults above, so a test can replace them, the folders and the device id
    // included.
    if (m_launch.options)
        m_launch.options(options.app);
    // Refers to launch's own parameter, so the driver has to call it while it is being
    // constructed.
    options.beforeStart = [&](Services& services) {
        scenes().define(blankScene, [] { return std::make_unique<Scene>(); });
        services.plugins.analytics.recorded.connect(m_listening, [this](const auto& event) {
            if (event.name == "App Error")
                m_appErrors.push_back(std::get<std::string>(event.attributes.at("Message")));
        });
        prepare(services);
    };
    m_driver = std::make_unique<Driver>(std::move(options));
}

void ScreenTest::waitForFirstScene() {
    // Both parts are needed: the name may already be that of the next scene while the change to it
    // is still going on.
    waitUntil(
        [] { return scenes().currentSceneName() != "LoadingScene" && !scenes().isChanging(); });
}

void ScreenTest::wait(Milliseconds time) {
    driver().wait(time);
}

void ScreenTest::waitUntil(const std::function<bool()>& condition, Milliseconds limit) {
    // Counts time given to the app, not time on the wall. At the limit the condition gets one last
    // check before the test gives up.
    for (Milliseconds waited{0}; !condition(); waited += frameTime) {
        if (waited >= limit)
            giveUp("waited in vain");
        wait(frameTime);
    }
}

void ScreenTest::waitFor(const std::string& label, Milliseconds limit) {
    SCOPED_TRACE("waiting for " + label);
    waitUntil([&] { return sees(label); }, limit);
}

void ScreenTest::tap(Point position, Milliseconds settle) {
    press(position);
    wait(tapTime);
    release();
    wait(settle);
}

void ScreenTest::tap(const std::string& label, Milliseconds settle) {
    // Aims at the part that shows, since the middle of the full box of a half-hidden object may be
    // covered or off screen.
    tap(topmost(label).shownBox.center(), settle);
}

void ScreenTest::press(Point position, TouchId finger) {
    // Remembers where the finger is, because moveTo starts from there and release lifts it there.
    m_fingers[finger] = position;
    driver().touch(TouchPhase::Began, finger, position);
}

void ScreenTest::moveTo(Point position, Milliseconds time, TouchId finger) {
    const Point from = std::exchange(m_fingers.at(finger), position);
    // Rounded to whole frames, but at least one: 300 ms make 18 steps, and 5 ms make one step of 5
    // ms.
    const double steps = std::max(1.0, std::round(time / frameTime));
    for (int step = 1; step <= steps; ++step) {
        wait(time / steps);
        driver().touch(TouchPhase::Moved, finger, from + (position - from) * (step / steps));
    }
}

void ScreenTest::release(TouchId finger) {
    driver().touch(TouchPhase::Ended, finger, m_fingers.at(finger));
    m_fingers.erase(finger);
}

void ScreenTest::drag(Point from, Point to, Milliseconds time) {
    press(from);
    moveTo(to, time);
    // Follows the last move with no wait between, so the finger is still moving when it lifts.
    release();
}

void ScreenTest::back(Milliseconds settle) {
    driver().key(Key::Back);
    wait(settle);
}

void ScreenTest::type(const std::string& text) {
    if (!driver().type(text))
        giveUp("no text field has the keyboard");
}

bool ScreenTest::sees(const std::string& label) const {
    return !look().all(label).empty();
}

Bounds ScreenTest::boxOf(const std::string& label) const {
    return topmost(label).box;
}

std::string ScreenTest::topPopup() const {
    const auto popups = look().popups;
    return popups.empty() ? "" : popups.back();
}

std::vector<LogEvent> ScreenTest::log(const std::string& type) {
    // Reading empties the driver's log, so events of other types are lost to later calls.
    std::vector<LogEvent> events = driver().log();
    if (!type.empty())
        std::erase_if(events, [&](const LogEvent& event) { return event.type != type; });
    return events;
}

std::vector<std::string> ScreenTest::takeAppErrors() {
    // Leaves the list empty, so the destructor's check passes unless new errors follow.
    return std::exchange(m_appErrors, {});
}

void ScreenTest::shot(const Path& file) const {
    EXPECT_TRUE(driver().shot(file)) << "cannot write " << file;
}

Driver& ScreenTest::driver() const {
    if (!m_driver)
        throw std::logic_error("the app has not been started");
    return *m_driver;
}

Group& ScreenTest::view() const {
    return scenes().currentScene()->view();
}

SeenObject ScreenTest::topmost(const std::string& label) const {
    const auto found = look().all(label);
    if (found.empty())
        giveUp("\"" + label + "\" is not on screen");
    return found.back();
}

// Needs a running app, since it looks at the screen for its report. Both the recorded failure and
// the exception are needed: one explains, the other ends the test.
void ScreenTest::giveUp(const std::string& reason) const {
    const Screen screen = look();
    std::vector<std::string> labels;
    for (const SeenObject& object : screen.objects)
        labels.push_back(object.label);
    const std::string report = reason + "\nscene: " + screen.scene +
                               "\npopups: " + join(screen.popups, ", ") +
                               "\non screen: " + join(labels, " | ");
    ADD_FAILURE() << report;
    throw std::runtime_error("the test cannot go on");
}

} // namespace virelle::test
