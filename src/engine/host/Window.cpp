#include "engine/host/Window.h"

#include "engine/Runtime.h"
#include "engine/graphics/Occlusion.h"
#include "engine/graphics/private/Canvas.h"
#include "engine/graphics/private/QtGeometry.h"
#include "engine/host/private/Surface.h"
#include "engine/host/private/WindowInput.h"

#include <QGuiApplication>
#include <QIcon>
#include <QScreen>
#include <QTimer>
#include <QWindow>

#include <csignal>

namespace virelle {

namespace {

constexpr Milliseconds frameTime{1000.0 / 60};
/// A process that was stopped for longer does not make up for the lost time in one rush.
constexpr Milliseconds longestStep = 1s;
constexpr Milliseconds longestGivingWay = frameTime / 2;
constexpr Milliseconds longestWait = 250ms;
/// A screen that is left alone is looked at only every few frames, which is most of what it costs.
constexpr int framesUntilDozing = 30;
constexpr int dozingFrames = 4;
constexpr QSize smallestWindow{320, 180};

volatile std::sig_atomic_t isToldToStop = 0;

Milliseconds realTime() {
    return std::chrono::steady_clock::now().time_since_epoch();
}

Milliseconds untilTimer() {
    const auto due = timers().nextDue();
    return due ? *due - now() : longestWait;
}

QSizeF contentSize() {
    return {runtime().contentSize().width, runtime().contentSize().height};
}

/// From the content to the largest place for it in the middle of an area.
QTransform letterbox(QSizeF area) {
    const QSizeF shown = contentSize().scaled(area, Qt::KeepAspectRatio);
    const QSize margin = ((area - shown) / 2).toSize();
    const double scale = shown.height() / contentSize().height();
    return QTransform::fromTranslate(margin.width(), margin.height()).scale(scale, scale);
}

} // namespace

Display Display::primary() {
    const QScreen& screen = *QGuiApplication::primaryScreen();
    const QSizeF pixels = screen.size() * screen.devicePixelRatio();
    return {{pixels.width(), pixels.height()}, screen.devicePixelRatio()};
}

class Window::Native final : public QWindow {
public:
    explicit Native(Renderer renderer) : m_surface(Surface::forWindow(*this, renderer)) {
        alarm.setSingleShot(true);
        alarm.setTimerType(Qt::PreciseTimer);
    }

    QTimer alarm;
    WindowInput input;

    void startClock() { m_caughtUpAt = realTime(); }

    /// Brings the runtime's clock up to the real one, once it has been started.
    void catchUp() {
        if (!m_caughtUpAt)
            return;
        const Milliseconds time = realTime();
        runtime().advance(std::min(time - std::exchange(*m_caughtUpAt, time), longestStep));
    }

    /// Says whether there was anything new to paint.
    bool paintIfChanged() {
        if (!m_mustPaint && ++m_quietFrames > framesUntilDozing &&
            m_quietFrames % dozingFrames != 0)
            return false;
        runtime().record(m_recorded);
        dropCoveredSteps(m_recorded, runtime().contentSize());
        if (!isExposed() || (m_recorded == m_shown && !m_mustPaint))
            return false;
        std::swap(m_shown, m_recorded);
        const QSize pixels = size() * devicePixelRatio();
        const QTransform view = letterbox(pixels);
        const QRect area = snapToPixels(view.mapRect(QRectF({}, contentSize())));
        Stamps stamps = Canvas::stampsOf(m_shown.steps, m_cache, view, area);
        m_cache.endFrame(pixels);
        // The change may lie off the screen.
        if (!std::exchange(m_mustPaint, false) && stamps == m_stamps)
            return false;
        m_stamps = std::move(stamps);
        m_quietFrames = 0;
        m_surface->present(pixels, m_stamps);
        return true;
    }

private:
    bool event(QEvent* event) override {
        if (event->isInputEvent()) {
            m_quietFrames = 0;
            catchUp();
        }
        switch (event->type()) {
        case QEvent::Close:
            runtime().requestExit();
            event->ignore();
            return true;
        case QEvent::Resize:
            input.toContent = letterbox(size()).inverted();
            runtime().dispatch([] { runtime().resize.emit(runtime().contentSize()); });
            [[fallthrough]];
        case QEvent::Expose:
            m_mustPaint = true;
            m_surface->invalidate();
            break;
        case QEvent::WindowStateChange:
            catchUp();
            runtime().feedSystemEvent(windowStates() & Qt::WindowMinimized
                                          ? SystemEvent::ApplicationSuspend
                                          : SystemEvent::ApplicationResume);
            break;
        default:
            break;
        }
        return input.handle(*event) || QWindow::event(event);
    }

    std::unique_ptr<Surface> m_surface;
    RasterCache m_cache;
    DisplayList m_shown;
    DisplayList m_recorded;
    Stamps m_stamps;
    std::optional<Milliseconds> m_caughtUpAt;
    bool m_mustPaint = true;
    /// Since the last paint or input.
    std::uint64_t m_quietFrames = 0;
};

Window::Window(const Options& options) : m_native(std::make_unique<Native>(options.renderer)) {
    m_native->setTitle(QString::fromStdString(options.title));
    m_native->setIcon(QIcon(QString::fromStdString(options.icon.string())));
    m_native->setMinimumSize(smallestWindow);
    const QRect desktop = m_native->screen()->availableGeometry();
    const QSize wanted = (contentSize() / m_native->devicePixelRatio()).toSize();
    QRect place({}, wanted.scaled(wanted.boundedTo(desktop.size()), Qt::KeepAspectRatio));
    place.moveCenter(desktop.center());
    m_native->setGeometry(place);
    if (options.isFullscreen)
        m_native->showFullScreen();
    else
        m_native->showNormal();
}

Window::~Window() = default;

bool Window::usesOpenGl() const {
    return m_native->surfaceType() == QSurface::OpenGLSurface;
}

int Window::run() {
    for (const int signal : {SIGINT, SIGTERM})
        std::signal(signal, [](int) { isToldToStop = 1; });
    showFirstFrame();
    Milliseconds nextFrame = realTime();
    while (!runtime().exitStatus() && !isToldToStop) {
        m_native->catchUp();
        if (runtime().isSuspended()) {
            waitForEvents(longestWait);
            continue;
        }
        // A frame gives way to a timer that it would hold up: that may be a note.
        const bool givesWay = untilTimer() < m_lastPaintTime;
        Milliseconds due = nextFrame + (givesWay ? longestGivingWay : 0ms);
        if (due <= realTime()) {
            due = nextFrame = std::max(nextFrame + frameTime, realTime());
            showFrame();
            m_native->catchUp();
        }
        waitForEvents(std::min(due - realTime(), untilTimer()));
    }
    return runtime().exitStatus().value_or(EXIT_SUCCESS);
}

/// Comes before any timer: those of the start-up would keep the window black for as long as they
/// load.
void Window::showFirstFrame() {
    const Milliseconds limit = realTime() + longestWait;
    while (!m_native->isExposed() && realTime() < limit)
        waitForEvents(limit - realTime());
    showFrame();
    m_native->startClock();
}

void Window::showFrame() {
    const Milliseconds start = realTime();
    runtime().frame();
    m_native->input.updateInputMethod();
    if (!m_native->paintIfChanged())
        return;
    m_lastPaintTime = realTime() - start;
    painted.emit(m_lastPaintTime);
}

/// Returns after the first events, too, because they may have started an earlier timer.
void Window::waitForEvents(Milliseconds atMost) {
    m_native->alarm.start(std::max(std::chrono::ceil<std::chrono::milliseconds>(atMost), 0ms));
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace virelle
