#pragma once

#include "engine/base/Callback.h"
#include "engine/display/Group.h"

namespace virelle {

class SlicedImage;
class Text;

/// A short notice on a plate near the bottom of the screen. It fades in, stays a moment and fades
/// out by itself, then removes itself. `Toast` shows them one after another.
class ToastView : public Group {
public:
    struct Options {
        std::string message;
        /// How long it stays fully shown.
        Milliseconds time{2000};
        std::optional<Color> textColor;
        /// The y of its centre. By default twice its own height above the bottom.
        std::optional<double> position;
    };

    /// Hidden until it is shown.
    explicit ToastView(const Options& options);

    /// Once. `onHidden` runs after it has faded out, just before it goes.
    void show(Action onHidden = {});

    static constexpr char plateImage[] = "ZelUtils/toast_bg.png";

private:
    void fadeOut(Action onHidden);

    Milliseconds m_visibleTime;
    double m_position;
    Text& m_text;
    SlicedImage& m_plate;
};

} // namespace virelle
