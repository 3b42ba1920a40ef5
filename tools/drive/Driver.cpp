#include "drive/Driver.h"

#include "app/App.h"
#include "engine/Runtime.h"
#include "engine/audio/OfflineAudioOutput.h"
#include "engine/graphics/DisplayList.h"
#include "engine/graphics/Snapshot.h"
#include "engine/host/QtApplication.h"
#include "engine/scene/SceneAdapter.h"
#include "screens/Services.h"
#include "ui/Ui.h"

namespace virelle {

namespace {

constexpr Milliseconds second = 1s;
constexpr int framesPerSecond = 60;
/// Keeps the clock moving when a timer is due this very moment.
constexpr Milliseconds shortestStep{1e-6};

} // namespace

Driver::Driver(Options options) : m_audio(std::make_shared<OfflineAudioOutput>()) {
    ensureQtApplication();
    PlatformOptions& platform = options.app.platform;
    platform.seed = options.seed;
    platform.now = [this, start = options.now.value_or(Calendar().now())] {
        return start + static_cast<EpochMilliseconds>(m_clock.count());
    };
    // The device's apps take every address, unless the caller has a desktop of its own for them.
    platform.openUrl = [this, desktop = std::move(platform.openUrl)](const std::string& url,
                                                                     UrlOpener::Opened opened) {
        m_log.add({.type = "openUrl", .url = url});
        if (desktop)
            desktop(url, std::move(opened));
        else
            opened(true);
    };
    platform.audio = m_audio;
    // What the app copies stays in the run, unless the caller has a clipboard for it.
    if (!platform.clipboard)
        platform.clipboard = std::make_shared<MemoryClipboard>();

    m_app = std::make_unique<App>(std::move(options.app));
    m_log.listenTo(services());
    if (options.beforeStart)
        options.beforeStart(services());
    m_app->start();
}

Driver::~Driver() = default;

void Driver::wait(Milliseconds time) {
    const Milliseconds end = m_clock + time;
    do {
        const Milliseconds nextFrame = second * (m_framesShown + 1) / framesPerSecond;
        Milliseconds stop = std::min(nextFrame, end);
        // The sound is made up to each timer, so that its notes start on their sample.
        if (const auto due = timers().nextDue(); due && !runtime().isSuspended())
            stop = std::min(stop, std::max(*due + m_timeSuspended, m_clock + shortestStep));
        advanceTo(stop);
        if (stop == nextFrame && !hasExited()) {
            ++m_framesShown;
            services().platform.network.pump(second / framesPerSecond);
            runtime().frame();
        }
    } while (m_clock < end && !hasExited());
}

void Driver::advanceTo(Milliseconds time) {
    if (hasExited())
        return;
    const Milliseconds step = time - std::exchange(m_clock, time);
    m_audio->advance(step);
    if (runtime().isSuspended())
        m_timeSuspended += step;
    else
        runtime().advance(std::max(time - m_timeSuspended - now(), Milliseconds::zero()));
}

void Driver::feed(const Action& input) {
    if (hasExited())
        return;
    ++m_inputCount;
    input();
}

void Driver::touch(TouchPhase phase, TouchId id, Point position) {
    feed([&] { runtime().feedTouch(phase, id, position); });
}

void Driver::key(Key key) {
    for (const KeyPhase phase : {KeyPhase::Down, KeyPhase::Up})
        feed([&] { runtime().feedKey({key, phase}); });
}

bool Driver::type(const std::string& text) {
    if (hasExited() || !keyboard().focus())
        return false;
    feed([&] { runtime().feedText(text); });
    return true;
}

void Driver::system(SystemEvent event) {
    feed([&] { runtime().feedSystemEvent(event); });
}

void Driver::turn(DeviceOrientation side) {
    feed([&] { runtime().feedOrientation(side); });
}

Screen Driver::look() const {
    DisplayList list;
    runtime().record(list);
    return {.scene = scenes().currentSceneName(),
            .overlay = scenes().sceneNameOf(SceneAdapter::Role::Overlay),
            .popups = services().ui.showPopup.classNames(),
            .size = runtime().contentSize(),
            .objects = objectsSeenIn(list, runtime().contentSize())};
}

bool Driver::shot(const Path& file) const {
    return Snapshot::ofScreen().save(file);
}

bool Driver::record(const Path& file) {
    return m_audio->startRecording(file);
}

void Driver::stopRecording() {
    m_audio->stopRecording();
}

bool Driver::hasExited() const {
    return runtime().exitStatus().has_value();
}

Services& Driver::services() const {
    return m_app->services();
}

} // namespace virelle
