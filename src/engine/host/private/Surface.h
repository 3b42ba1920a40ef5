#pragma once

#include "engine/graphics/private/Stamp.h"
#include "engine/host/Window.h"

#include <memory>

class QWindow;

namespace virelle {

/// The pixels of a window, and the way to get them on screen.
class Surface {
public:
    /// The window must not have been shown yet.
    static std::unique_ptr<Surface> forWindow(QWindow& window, Window::Renderer renderer);
    virtual ~Surface() = default;

    /// Shows the stamps on black.
    virtual void present(const QSize& pixels, const Stamps& stamps) = 0;
    /// The window has lost what it showed, so the next picture must reach all of it.
    virtual void invalidate() {}
};

} // namespace virelle
