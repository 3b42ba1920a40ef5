/*
 * Drives the app from a test: it builds a Driver with a prepared environment, feeds it touches,
 * keys and text, and reads back what is on screen and in the log. Time passes for the app through
 * wait, on which the waiting and gesture methods build. The launch description, the date and the
 * folders outlive the driver, so the app can be quit and restarted on what it stored. Steps that
 * fail go through giveUp, which reports the screen and throws.
 */
#include "support/Player.h"

#include "engine/Runtime.h"
#include "engine/io/Text.h"
#include "engine/scene/SceneAdapter.h"
#include "plugins/Plugins.h"
#include "support/StartUp.h"

#include <gmock/gmock.h>

#include <cmath>

namespace virelle::test {

namespace {

constexpr Milliseconds frameTime{1000.0 / 60};
constexpr Milliseconds tapTime = 50ms;

} // namespace

Player::Player() = default;

// Quits first, so that errors logged while the app closes are still counted.
Player::~Player() {
    quit();
    EXPECT_THAT(m_appErrors, ::testing::IsEmpty()) << "the app logged \"App Error\"";
}

void Player::start(Launch given) {
    quit();
    m_launch = std::move(given);
    launch([this](Services& services) {
        endStartUpIn(services, m_launch.scene, m_launch.params);
        if (!m_launch.isFirstLaunch)
            presetSettings(services, m_launch.settings);
        // Runs after the presets, so it can override them.
        if (m_launch.prepare)
            m_launch.prepare(services);
    });
    if (!m_launch.isFirstLaunch)
        waitForFirstScene();
}

void Player::start() {
    start({});
}

void Player::restart() {
    quit();
    // Settings are not preset again, so those the app stored stand. The launch's options do apply
    // again, and the blank scene opens without the earlier parameters.
    launch([this](Services& services) {
        if (m_launch.scene == blankScene)
            endStartUpIn(services, blankScene, {});
    });
    waitForFirstScene();
}

void Player::quit() {
    // Carries the time the app has run over into the date, before the driver and its clock are
    // gone. Without a running app, quit changes nothing.
    if (m_driver)
        date += static_cast<EpochMilliseconds>(m_driver->clock().count());
    m_driver.reset();
}

void Player::launch(std::function<void(Services&)> prepare) {
    Driver::Options options{.app = optionsIn(m_root.path(), m_launch.screen), .now = date};
    options.app.credentials = m_credentials;
    if (m_launch.options)
        m_launch.options(options.app);
    // Captures prepare by reference, so it must run before launch returns. Listening starts ahead
    // of prepare, so an "App Error" raised there is caught as well.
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

void Player::waitForFirstScene() {
    waitUntil(
        [] { return scenes().currentSceneName() != "LoadingScene" && !scenes().isChanging(); });
}

void Player::wait(Milliseconds time) {
    driver().wait(time);
}

// The condition is checked before the first wait, so one that holds already costs no time. The
// default limit of 10 s allows about 600 frames.
void Player::waitUntil(const std::function<bool()>& condition, Milliseconds limit) {
    for (Milliseconds waited{0}; !condition(); waited += frameTime) {
        if (waited >= limit)
            giveUp("waited in vain");
        wait(frameTime);
    }
}

void Player::waitFor(const std::string& label, Milliseconds limit) {
    // Adds the label to a failure report, as "waited in vain" does not name it.
    SCOPED_TRACE("waiting for " + label);
    waitUntil([&] { return sees(label); }, limit);
}

void Player::tap(Point position, Milliseconds settle) {
    press(position);
    wait(tapTime);
    release();
    wait(settle);
}

void Player::tap(const std::string& label, Milliseconds settle) {
    tap(topmost(label).shownBox.center(), settle);
}

void Player::press(Point position, TouchId finger) {
    m_fingers[finger] = position;
    driver().touch(TouchPhase::Began, finger, position);
}

// The finger must be down, or at throws. 100 ms make 6 steps of one frame each; a time of zero
// still makes one step, straight to the target.
void Player::moveTo(Point position, Milliseconds time, TouchId finger) {
    const Point from = std::exchange(m_fingers.at(finger), position);
    const double steps = std::max(1.0, std::round(time / frameTime));
    for (int step = 1; step <= steps; ++step) {
        wait(time / steps);
        driver().touch(TouchPhase::Moved, finger, from + (position - from) * (step / steps));
    }
}

// Lifts the finger where press or moveTo last left it, then forgets it, so moving it again needs a
// new press.
void Player::release(TouchId finger) {
    driver().touch(TouchPhase::Ended, finger, m_fingers.at(finger));
    m_fingers.erase(finger);
}

void Player::drag(Point from, Point to, Milliseconds time) {
    press(from);
    moveTo(to, time);
    release();
}

void Player::back(Milliseconds settle) {
    driver().key(Key::Back);
    wait(settle);
}

void Player::type(const std::string& text) {
    if (!driver().type(text))
        giveUp("no text field has the keyboard");
}

bool Player::sees(const std::string& label) const {
    return !look().all(label).empty();
}

Bounds Player::boxOf(const std::string& label) const {
    return topmost(label).box;
}

std::string Player::topPopup() const {
    const auto popups = look().popups;
    return popups.empty() ? "" : popups.back();
}

std::vector<LogEvent> Player::log(const std::string& type) {
    std::vector<LogEvent> events = driver().log();
    if (!type.empty())
        std::erase_if(events, [&](const LogEvent& event) { return event.type != type; });
    return events;
}

std::vector<std::string> Player::takeAppErrors() {
    return std::exchange(m_appErrors, {});
}

void Player::shot(const Path& file) const {
    EXPECT_TRUE(driver().shot(file)) << "cannot write " << file;
}

// Throws when no app is running, so that a forgotten start shows as a clear message instead of a
// null pointer.
Driver& Player::driver() const {
    if (!m_driver)
        throw std::logic_error("the app has not been started");
    return *m_driver;
}

Group& Player::view() const {
    return scenes().currentScene()->view();
}

// Takes the last match as the topmost. giveUp does not return, so back is not called on an empty
// list.
SeenObject Player::topmost(const std::string& label) const {
    const auto found = look().all(label);
    if (found.empty())
        giveUp("\"" + label + "\" is not on screen");
    return found.back();
}

void Player::giveUp(const std::string& reason) const {
    const Screen screen = look();
    std::vector<std::string> labels;
    for (const SeenObject& object : screen.objects)
        labels.push_back(object.label);
    const std::string report = reason + "\nscene: " + screen.scene +
                               "\npopups: " + join(screen.popups, ", ") +
                               "\non screen: " + join(labels, " | ");
    // ADD_FAILURE records the report but lets the test run on; the exception is what stops it.
    ADD_FAILURE() << report;
    throw std::runtime_error("the test cannot go on");
}

} // namespace virelle::test
