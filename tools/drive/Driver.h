#pragma once

#include "app/AppOptions.h"
#include "drive/EventLog.h"
#include "drive/Screen.h"
#include "engine/base/Callback.h"
#include "engine/input/Keyboard.h"
#include "engine/input/TouchEvent.h"

namespace virelle {

class App;
class OfflineAudioOutput;
struct Services;
enum class SystemEvent;
enum class DeviceOrientation;

/// Runs the real app with no window and no audio device, on a virtual clock. The same options,
/// documents and steps give the same answers, pictures and sound.
class Driver {
public:
    struct Options {
        AppOptions app;
        std::uint64_t seed = 1;
        /// The date at the start; left out, the real one.
        std::optional<EpochMilliseconds> now;
        /// Called once the services exist, before the first scene opens.
        std::function<void(Services&)> beforeStart;
    };

    explicit Driver(Options options);
    ~Driver();

    /// Runs the clock on, with timers at their time and 60 frames a second.
    void wait(Milliseconds time);
    void touch(TouchPhase phase, TouchId id, Point position);
    /// Down and up.
    void key(Key key);
    /// Says whether a text field had the keyboard.
    bool type(const std::string& text);
    void system(SystemEvent event);
    /// Turns the device over to that side.
    void turn(DeviceOrientation side);

    Screen look() const;
    /// What has happened since the last call.
    std::vector<LogEvent> log() { return m_log.take(); }
    /// These two say whether the file could be written.
    bool shot(const Path& file) const;
    bool record(const Path& file);
    void stopRecording();

    /// The app has ended itself, and takes no more input.
    bool hasExited() const;
    /// The virtual clock, which also runs while the app is suspended.
    Milliseconds clock() const { return m_clock; }
    /// How many touch, key, text and system events the app has been given.
    std::int64_t inputCount() const { return m_inputCount; }
    /// For tests that open a part of the app by itself, or check what it keeps.
    Services& services() const;

private:
    void advanceTo(Milliseconds time);
    void feed(const Action& input);

    Milliseconds m_clock{0};
    Milliseconds m_timeSuspended{0};
    std::int64_t m_framesShown = 0;
    std::int64_t m_inputCount = 0;
    EventLog m_log{m_clock};
    std::shared_ptr<OfflineAudioOutput> m_audio;
    std::unique_ptr<App> m_app;
};

} // namespace virelle
