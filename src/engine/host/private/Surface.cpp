#include "engine/host/private/Surface.h"

#include <QBackingStore>
#include <QOpenGLContext>
#include <QOpenGLFunctions>
#include <QOpenGLPaintDevice>
#include <QPainter>
#include <QWindow>

namespace virelle {

namespace {

class OpenGlSurface final : public Surface {
public:
    OpenGlSurface(QWindow& window, std::unique_ptr<QOpenGLContext> context)
        : m_window(window), m_context(std::move(context)) {
        window.setSurfaceType(QSurface::OpenGLSurface);
        window.setFormat(m_context->format());
    }

    void present(const QSize& pixels, const Paint& paint) override {
        if (!m_context->makeCurrent(&m_window))
            return;
        QOpenGLFunctions& gl = *m_context->functions();
        gl.glDisable(GL_SCISSOR_TEST);
        gl.glClearColor(0, 0, 0, 1);
        gl.glClear(GL_COLOR_BUFFER_BIT);
        QOpenGLPaintDevice device(pixels);
        QPainter painter(&device);
        paint(painter);
        painter.end();
        m_context->swapBuffers(&m_window);
    }

private:
    QWindow& m_window;
    std::unique_ptr<QOpenGLContext> m_context;
};

class RasterSurface final : public Surface {
public:
    explicit RasterSurface(QWindow& window) : m_window(window), m_store(&window) {}

    void present(const QSize& pixels, const Paint& paint) override {
        if (m_frame.size() != pixels) {
            m_frame = QImage(pixels, QImage::Format_RGB32);
            m_store.resize(m_window.size());
        }
        m_frame.fill(Qt::black);
        QPainter painter(&m_frame);
        paint(painter);
        painter.end();

        const QRect whole(QPoint(), m_window.size());
        m_store.beginPaint(whole);
        QPainter(m_store.paintDevice()).drawImage(whole, m_frame);
        m_store.endPaint();
        m_store.flush(whole);
    }

private:
    QWindow& m_window;
    QBackingStore m_store;
    QImage m_frame;
};

} // namespace

std::unique_ptr<Surface> Surface::forWindow(QWindow& window) {
    QSurfaceFormat format;
    format.setStencilBufferSize(8);
    // Waiting for the screen's refresh would hold up touches and timers, and with them the notes.
    format.setSwapInterval(0);
    auto context = std::make_unique<QOpenGLContext>();
    context->setFormat(format);
    if (context->create() && context->format().majorVersion() >= 2)
        return std::make_unique<OpenGlSurface>(window, std::move(context));
    return std::make_unique<RasterSurface>(window);
}

} // namespace virelle
