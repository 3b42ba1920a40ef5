#pragma once

#include "drive/Driver.h"
#include "plugins/credentials/CredentialStore.h"
#include "screens/Services.h"
#include "support/TemporaryFolder.h"

#include <any>

namespace virelle {
class Group;
struct SettingValues;
} // namespace virelle

namespace virelle::test {

/// Plays the whole app as a player would, on the driver, with folders of its own.
///
/// A "label" is the name of an image or a whole text. A step that cannot be taken ends the test,
/// and says what was on screen. Any "App Error" fails the test, unless `takeAppErrors` took it.
class Player {
public:
    /// An empty scene, for trying a popup or a widget by itself.
    static constexpr char blankScene[] = "Blank";

    struct Launch {
        /// The scene that follows the splash. Empty: the one that the app chooses itself.
        std::string scene = blankScene;
        std::any params;
        ScreenInfo screen = ScreenInfo::phone();
        /// Changes the stored settings, in which the language page has been answered.
        std::function<void(SettingValues&)> settings;
        /// Changes the deployment, the locale, the notification...
        std::function<void(AppOptions&)> options;
        /// Stores nothing beforehand, and returns as soon as the splash is up.
        bool isFirstLaunch = false;
        /// Runs once the services exist, before the first scene opens.
        std::function<void(Services&)> prepare;
    };

    /// The date at the start: noon UTC on 15 March 2026. A restart goes on from where it was.
    EpochMilliseconds date = 1'773'576'000'000;

    Player();
    ~Player();

    /// Starts the app and waits until its first scene has been entered.
    void start(Launch launch);
    void start();
    /// Quits, and starts again on what the app has stored: in its last mode, or again in the
    /// blank scene.
    void restart();
    void quit();
    void waitForFirstScene();

    void wait(Milliseconds time);
    void waitUntil(const std::function<bool()>& condition, Milliseconds limit = 10s);
    /// Until that label shows.
    void waitFor(const std::string& label, Milliseconds limit = 10s);

    /// Taps, then waits `settle`: by default long enough for a popup to open or close.
    void tap(Point position, Milliseconds settle = settleTime);
    /// Taps the middle of what shows of the topmost object with that label.
    void tap(const std::string& label, Milliseconds settle = settleTime);
    void press(Point position, TouchId finger = 1);
    /// Moves a pressed finger there in a straight line, a step every frame.
    void moveTo(Point position, Milliseconds time = 100ms, TouchId finger = 1);
    void release(TouchId finger = 1);
    /// Presses, moves and lifts at once, so a list flies on.
    void drag(Point from, Point to, Milliseconds time = 300ms);
    void back(Milliseconds settle = settleTime);
    void type(const std::string& text);

    Screen look() const { return driver().look(); }
    bool sees(const std::string& label) const;
    /// Where the topmost object with that label is.
    Bounds boxOf(const std::string& label) const;
    /// The class name of the topmost popup; empty when none is open.
    std::string topPopup() const;
    /// The events since the last call: all, or just those of a type, dropping the others.
    std::vector<LogEvent> log(const std::string& type = {});
    /// The messages of the "App Error" events so far, which then no longer fail the test.
    std::vector<std::string> takeAppErrors();
    void shot(const Path& file) const;

    Driver& driver() const;
    Services& services() const { return driver().services(); }
    /// The current scene's view.
    Group& view() const;
    Path documents() const { return m_root / "documents"; }
    Path storage() const { return m_root / "storage"; }
    /// The device's credential storage, which outlives a restart as the documents do.
    MemoryCredentialStore& credentials() const { return *m_credentials; }

    static constexpr Milliseconds settleTime = 600ms;

private:
    void launch(std::function<void(Services&)> prepare);
    SeenObject topmost(const std::string& label) const;
    [[noreturn]] void giveUp(const std::string& reason) const;

    TemporaryFolder m_root;
    std::shared_ptr<MemoryCredentialStore> m_credentials =
        std::make_shared<MemoryCredentialStore>();
    Launch m_launch;
    Scope m_listening;
    std::vector<std::string> m_appErrors;
    std::map<TouchId, Point> m_fingers;
    std::unique_ptr<Driver> m_driver;
};

} // namespace virelle::test
