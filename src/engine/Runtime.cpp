/*
 * Turns the host's calls into events for the engine's parts, which the free functions reach
 * through one global pointer. Input, clock and frame calls go through dispatch, which contains
 * exceptions and counts nesting, so that retired objects are freed between outermost events and
 * not under a running listener. Suspension blocks time, frames and new input, while cancelling
 * touches and system events still get through.
 */
#include "engine/Runtime.h"

#include "engine/graphics/DisplayList.h"
#include "engine/graphics/Effects.h"
#include "engine/graphics/PictureLibrary.h"
#include "engine/input/Keyboard.h"
#include "engine/input/Touches.h"
#include "engine/scene/SceneAdapter.h"

#include <utility>

namespace virelle {

namespace {

// Art is drawn for a screen 640 units high. Enlarged by more than a tenth, it would look soft.
constexpr double tallestScreenFor1x = 704;
// With content 720 units high this comes to 16 units.
constexpr double tapSlopPerHeight = 1.0 / 45;

// Does not own the runtime. It is set once the constructor has succeeded and reset at the end of
// the destructor.
Runtime* current = nullptr;

} // namespace

// The order of the fields matters: transitions are built on the timers, and touches and scenes on
// the stage, so each is created after what it refers to and destroyed before it.
struct Runtime::Parts {
    explicit Parts(const Options& options)
        : pictures(options.resources, options.contentSize.height > tallestScreenFor1x),
          touches(stage, options.contentSize.height * tapSlopPerHeight),
          scenes(stage, options.contentSize) {}

    Timers timers;
    Transitions transitions{timers};
    PictureLibrary pictures;
    Effects effects;
    Keyboard keyboard;
    Group stage;
    Touches touches;
    SceneAdapter scenes;
};

Runtime::Runtime(const Options& options) : m_contentSize(options.contentSize) {
    // Throwing here leaves the first runtime in place, since the destructor does not run for an
    // object whose constructor failed.
    if (current)
        throw std::logic_error("there is a runtime already");
    m_parts = std::make_unique<Parts>(options);
    current = this;
}

Runtime::~Runtime() {
    // Needs the parts and the global pointer still in place, because what is destroyed here may
    // call the free functions below.
    clear();
    current = nullptr;
}

void Runtime::requestExit(int status) {
    // The first request wins: after requestExit(1), a later requestExit(0) leaves the status at 1.
    m_exitStatus = m_exitStatus.value_or(status);
}

void Runtime::releaseLater(std::unique_ptr<Owner> retired) {
    m_retired.push_back(std::move(retired));
}

// The raised depth keeps a dispatch made by a destructor from starting this again. Each round
// swaps the list for an empty one, so anything retired meanwhile lands in the new list, not in the
// one being walked, and goes in the next round.
void Runtime::releaseRetired() {
    // A destructor may retire more.
    ++m_dispatchDepth;
    while (!m_retired.empty()) {
        for (auto& retired : std::exchange(m_retired, {}))
            retired.reset();
    }
    --m_dispatchDepth;
}

// Catches what derives from std::exception; anything else passes through to the caller.
void Runtime::contain(const Action& action) {
    try {
        action();
    } catch (const std::exception& error) {
        if (!uncaughtError.hasListeners())
            throw;
        uncaughtError.emit(error.what());
    }
}

// The release beforehand frees what was retired outside any event, or was left over when an event
// threw. A nested call skips both releases and leaves them to the outermost one.
void Runtime::dispatch(const Action& event) {
    if (m_dispatchDepth == 0)
        releaseRetired();
    ++m_dispatchDepth;
    try {
        contain(event);
    } catch (...) {
        --m_dispatchDepth;
        throw;
    }
    if (--m_dispatchDepth == 0)
        releaseRetired();
}

void Runtime::advance(Milliseconds elapsed) {
    if (m_isSuspended)
        return;
    const Milliseconds limit = now() + elapsed;
    // Each timer gets a dispatch of its own, so objects retired by one are freed before the next
    // fires. If a timer's listener throws and the error is reported, hasFired keeps its true value
    // and the loop goes on.
    for (bool hasFired = true; hasFired;)
        dispatch([&] { hasFired = m_parts->timers.fireNext(limit); });
}

void Runtime::frame() {
    if (m_isSuspended)
        return;
    const FrameEvent event{.time = now(), .delta = now() - m_lastFrame};
    m_lastFrame = event.time;
    // Two dispatches, so that an error reported from a transition does not cost the listeners
    // their enterFrame.
    dispatch([this] { m_parts->transitions.step(); });
    dispatch([&] { enterFrame.emit(event); });
}

void Runtime::feedTouch(TouchPhase phase, TouchId id, Point position) {
    if (!m_isSuspended)
        dispatch([&] { m_parts->touches.feed(phase, id, position, now()); });
}

// Has no check for suspension, since feedSystemEvent calls it on resuming while the flag is still
// set.
void Runtime::cancelTouches() {
    dispatch([this] { m_parts->touches.cancelAll(now()); });
}

void Runtime::feedWheel(Point position, Point delta) {
    if (!m_isSuspended)
        dispatch([&] { m_parts->touches.feedWheel(position, {delta}); });
}

bool Runtime::feedKey(const KeyEvent& event) {
    if (m_isSuspended)
        return false;
    bool isConsumed = false;
    // The focused input is asked first, and the key signal is emitted if it declines. A reported
    // exception leaves the answer at false.
    dispatch([&] {
        TextInput* input = m_parts->keyboard.focus();
        isConsumed = (input && input->editKey(event)) || m_parts->keyboard.key.emit(event);
    });
    return isConsumed;
}

void Runtime::feedText(const std::string& text) {
    if (TextInput* input = m_parts->keyboard.focus(); input && !m_isSuspended)
        dispatch([&] { input->insertText(text); });
}

void Runtime::feedSystemEvent(SystemEvent event) {
    if (event != SystemEvent::ApplicationExit) {
        const bool suspends = event == SystemEvent::ApplicationSuspend;
        // Drops a suspend while suspended and a resume while running. Otherwise the flag changes
        // before the signal goes out, so listeners see the new state.
        if (suspends == m_isSuspended)
            return;
        cancelTouches();
        m_isSuspended = suspends;
    }
    dispatch([&] { system.emit(event); });
}

void Runtime::feedOrientation(DeviceOrientation side) {
    if (std::exchange(m_orientation, side) != side)
        dispatch([&] { orientation.emit(side); });
}

void Runtime::record(DisplayList& list) const {
    list.steps.clear();
    m_parts->stage.record(list, {});
}

void Runtime::clear() {
    // Timers and transitions go last, so that those started while scenes and display objects are
    // torn down are cancelled too.
    dispatch([this] {
        m_parts->scenes.clear();
        m_parts->stage.removeAllChildren();
        m_parts->transitions.cancelAll();
        m_parts->timers.cancelAll();
    });
}

// The accessors below come through here, so each throws when there is no runtime; hasRuntime lets
// a caller ask first.
Runtime& runtime() {
    if (!current)
        throw std::logic_error("there is no runtime");
    return *current;
}

bool hasRuntime() {
    return current != nullptr;
}

Timers& timers() {
    return runtime().m_parts->timers;
}

Transitions& transitions() {
    return runtime().m_parts->transitions;
}

Group& stage() {
    return runtime().m_parts->stage;
}

Touches& touches() {
    return runtime().m_parts->touches;
}

Keyboard& keyboard() {
    return runtime().m_parts->keyboard;
}

PictureLibrary& pictures() {
    return runtime().m_parts->pictures;
}

Effects& effects() {
    return runtime().m_parts->effects;
}

SceneAdapter& scenes() {
    return runtime().m_parts->scenes;
}

Milliseconds now() {
    return timers().now();
}

} // namespace virelle
