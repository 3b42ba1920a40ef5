#pragma once

#include <functional>
#include <memory>

class QPainter;
class QSize;
class QWindow;

namespace virelle {

/// The pixels of a window, and the way to get them on screen.
class Surface {
public:
    using Paint = std::function<void(QPainter&)>;

    /// OpenGL where there is any, else the processor. The window must not have been shown yet.
    static std::unique_ptr<Surface> forWindow(QWindow& window);
    virtual ~Surface() = default;

    /// Shows what `paint` paints onto black. The painter counts in device pixels.
    virtual void present(const QSize& pixels, const Paint& paint) = 0;
};

} // namespace virelle
