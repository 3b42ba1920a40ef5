#pragma once

#include "engine/base/Signal.h"
#include "engine/input/TouchEvent.h"
#include "engine/time/Timers.h"
#include "engine/time/Transitions.h"

#include <filesystem>

namespace virelle {

class Effects;
class Group;
class Keyboard;
class PictureLibrary;
class SceneAdapter;
class Touches;
struct DisplayList;
struct KeyEvent;

struct FrameEvent {
    Milliseconds time{0};
    /// Since the previous frame.
    Milliseconds delta{0};
};

enum class SystemEvent { ApplicationSuspend, ApplicationResume, ApplicationExit };

/// Which way round the device is held, as its sensors tell. Nothing turns a window on a desktop.
enum class DeviceOrientation { LandscapeRight, LandscapeLeft };

/// The running engine: the stage, the clock and the ways in for input. There is one at a time,
/// reached through the functions below it.
///
/// It has no loop of its own. A host (the window, the driver or a test) tells it that time has
/// passed, that a frame is due and what the fingers did, and paints what it records.
class Runtime {
public:
    struct Options {
        Size contentSize{1280, 720};
        std::filesystem::path resources;
    };

    explicit Runtime(const Options& options);
    ~Runtime();

    Signal<const FrameEvent&> enterFrame;
    /// The visible area has another size, in content units.
    Signal<Size> resize;
    Signal<SystemEvent> system;
    /// The device has been turned over, from one landscape side to the other.
    Signal<DeviceOrientation> orientation;
    /// An exception came out of a listener, with its text. With nobody listening it flies on.
    Signal<const std::string&> uncaughtError;

    Size contentSize() const { return m_contentSize; }
    /// Asks the host to end the app once the running event is over.
    void requestExit(int status = 0);
    std::optional<int> exitStatus() const { return m_exitStatus; }
    bool isSuspended() const { return m_isSuspended; }
    DeviceOrientation deviceOrientation() const { return m_orientation; }
    /// Keeps something that has been retired in memory until the running event is over.
    void releaseLater(std::unique_ptr<Owner> retired);

    /// Runs the action, and reports what it throws through `uncaughtError`.
    void contain(const Action& action);

    // For the host. None of these may be called from inside a listener.

    /// Moves the clock on, firing each timer at its time. While suspended the clock stands still.
    void advance(Milliseconds elapsed);
    /// Steps the transitions, then emits `enterFrame`.
    void frame();
    void feedTouch(TouchPhase phase, TouchId id, Point position);
    /// Lifts every finger without pressing anything.
    void cancelTouches();
    void feedWheel(Point position, Point delta);
    /// Answers whether the key was consumed.
    bool feedKey(const KeyEvent& event);
    void feedText(const std::string& text);
    void feedSystemEvent(SystemEvent event);
    void feedOrientation(DeviceOrientation side);
    /// Runs any other event from outside, a network reply say: reports what it throws, then
    /// frees what it removed. This one may be nested.
    void dispatch(const Action& event);
    /// Replaces the list's steps by what the stage shows now.
    void record(DisplayList& list) const;
    /// Destroys every scene and display object. Called before the services that they use go.
    void clear();

private:
    friend Timers& timers();
    friend Transitions& transitions();
    friend Group& stage();
    friend Touches& touches();
    friend Keyboard& keyboard();
    friend PictureLibrary& pictures();
    friend Effects& effects();
    friend SceneAdapter& scenes();
    struct Parts;

    void releaseRetired();

    Size m_contentSize;
    std::unique_ptr<Parts> m_parts;
    std::vector<std::unique_ptr<Owner>> m_retired;
    Milliseconds m_lastFrame{0};
    std::optional<int> m_exitStatus;
    int m_dispatchDepth = 0;
    bool m_isSuspended = false;
    DeviceOrientation m_orientation = DeviceOrientation::LandscapeRight;
};

Runtime& runtime();
bool hasRuntime();
Timers& timers();
Transitions& transitions();
/// The root of the display tree. What is added to it lies above the scenes.
Group& stage();
Touches& touches();
Keyboard& keyboard();
PictureLibrary& pictures();
/// The custom effects that images may be drawn through.
Effects& effects();
SceneAdapter& scenes();
/// The time on the app's clock.
Milliseconds now();

} // namespace virelle
