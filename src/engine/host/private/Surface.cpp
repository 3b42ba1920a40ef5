/*
 * Gets stamps onto a window in one of two ways: through OpenGL, which paints the whole picture at
 * each call, or through a picture kept in memory, of which just the changed parts go out. The
 * factory at the end chooses by what the machine offers. For OpenGL the window's surface type and
 * format are set, and Qt reads them when it creates the native window, so the choice has to come
 * before the window is shown.
 */
#include "engine/host/private/Surface.h"

#include "engine/graphics/private/FrameBuffer.h"

#include <QBackingStore>
#include <QOffscreenSurface>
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

    void present(const QSize& pixels, const Stamps& stamps) override {
        if (!m_context->makeCurrent(&m_window))
            return;
        QOpenGLFunctions& gl = *m_context->functions();
        // glClear keeps to the scissor box, so a box left on by earlier painting would leave old
        // pixels outside it. The full clear is needed because the back buffer's content is
        // undefined after a swap.
        gl.glDisable(GL_SCISSOR_TEST);
        gl.glClearColor(0, 0, 0, 1);
        gl.glClear(GL_COLOR_BUFFER_BIT);
        QOpenGLPaintDevice device(pixels);
        QPainter painter(&device);
        paintStamps(painter, stamps, {{}, pixels});
        // Ending the painter hands its last drawing to OpenGL, which has to happen before the
        // swap.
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

    void present(const QSize& pixels, const Stamps& stamps) override {
        const QRect whole(QPoint(), m_window.size());
        if (m_store.size() != whole.size())
            m_store.resize(whole.size());
        // The frame is brought up to date even when the whole window is to be shown, as the image
        // drawn below comes from it.
        QRegion changed = toWindow(m_frame.update(pixels, stamps));
        // The first call, and the next one after invalidate(), shows the whole window even if no
        // stamp has changed.
        if (!std::exchange(m_isValid, true))
            changed = whole;
        if (changed.isEmpty())
            return;

        m_store.beginPaint(changed);
        QPainter painter(m_store.paintDevice());
        // The image is stretched over the whole window each time, so that all parts are scaled
        // alike, and the clip confines the drawing to one part.
        for (const QRect& part : changed) {
            painter.setClipRect(part);
            painter.drawImage(whole, m_frame.image());
        }
        painter.end();
        m_store.endPaint();
        m_store.flush(changed);
    }

    void invalidate() override { m_isValid = false; }

private:
    // Turns device pixels into window units, rounded outwards so that no changed pixel is missed:
    // at a ratio of 1.5, pixels 10 to 20 become 6.67 to 13.33, and so units 6 to 14.
    QRegion toWindow(const std::vector<QRect>& pixels) const {
        const double scale = 1 / m_window.devicePixelRatio();
        QRegion region;
        for (const QRectF rect : pixels)
            region += QTransform::fromScale(scale, scale).mapRect(rect).toAlignedRect();
        return region;
    }

    QWindow& m_window;
    QBackingStore m_store;
    FrameBuffer m_frame;
    bool m_isValid = false;
};

/// An OpenGL without a graphics card behind it takes many times as long as a FrameBuffer.
bool isAccelerated(QOpenGLContext& context) {
    // The renderer's name can be read only while a context is current, and the real window is not
    // shown yet, so an offscreen surface stands in. If that fails, the processor paints.
    QOffscreenSurface surface;
    surface.setFormat(context.format());
    surface.create();
    if (!context.makeCurrent(&surface))
        return false;
    const QByteArray name(
        reinterpret_cast<const char*>(context.functions()->glGetString(GL_RENDERER)));
    context.doneCurrent();
    return !name.contains("llvmpipe") && !name.contains("softpipe") && !name.contains("Software");
}

} // namespace

std::unique_ptr<Surface> Surface::forWindow(QWindow& window, Window::Renderer renderer) {
    QSurfaceFormat format;
    format.setStencilBufferSize(8);
    // Waiting for the screen's refresh would hold up touches and timers, and with them the notes.
    format.setSwapInterval(0);
    auto context = std::make_unique<QOpenGLContext>();
    context->setFormat(format);
    // After create() the format tells what was granted, which may differ from what was asked for.
    const bool hasOpenGl = context->create() && context->format().majorVersion() >= 2;
    if (hasOpenGl && (renderer == Window::Renderer::AnyOpenGl || isAccelerated(*context)))
        return std::make_unique<OpenGlSurface>(window, std::move(context));
    return std::make_unique<RasterSurface>(window);
}

} // namespace virelle
