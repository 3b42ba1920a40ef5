/*
 * Builds a notice from a text and a plate sized to it, then runs it through its life: fade in,
 * wait, fade out, removal. Each stage starts from the end of the one before, and the caller's
 * action is handed along the chain until the last one runs it.
 */
#include "ui/dialog/ToastView.h"

#include "core/Device.h"
#include "engine/Runtime.h"
#include "engine/display/Text.h"
#include "ui/frame/SlicedImage.h"
#include "ui/layout/Align.h"

namespace virelle {

namespace {

// In design units.
constexpr double textSize = 32;
// Added to the text's whole width and height, so 40 on each side.
constexpr double plateMargin = 80;
/// Of the screen's width.
constexpr double widestText = 0.8;

constexpr Milliseconds fadeInTime = 500ms;
constexpr Milliseconds fadeOutTime = 1000ms;
/// Barely there, so that it can fade in from it.
constexpr double startAlpha = 0.01;

// The text is first made on one line to measure it. If it is wider than the limit, 800 on a screen
// 1000 wide, it is replaced by one of that fixed width, which wraps and is centred.
Text& addMessage(Group& parent, const ToastView::Options& options) {
    Text::Options text{.text = options.message, .fontSize = textSize * device().deviceScale};
    if (options.textColor)
        text.color = *options.textColor;
    auto& line = parent.add<Text>(text);
    const double widest = widestText * screenBounds().width();
    if (line.width() <= widest)
        return line;
    line.removeSelf();
    text.width = widest;
    text.align = TextAlign::Center;
    return parent.add<Text>(text);
}

SlicedImage& addPlate(Group& parent, const Text& text) {
    // Only the middle row and column stretch.
    registerSlicedImage(
        ToastView::plateImage,
        {.left = 0.25, .right = 0.25, .top = 0.25, .bottom = 0.25, .relative = true});
    const double margin = plateMargin * device().deviceScale;
    auto& plate = parent.add<SlicedImage>(SlicedImage::Options{.path = ToastView::plateImage,
                                                               .width = text.width() + margin,
                                                               .height = text.height() + margin});
    // The plate needs the text's size and so is added after it; without this it would cover the
    // text.
    plate.toBack();
    return plate;
}

} // namespace

ToastView::ToastView(const Options& options)
    : m_visibleTime(options.time), m_text(addMessage(*this, options)),
      m_plate(addPlate(*this, m_text)) {
    const Bounds screen = screenBounds();
    // With a plate 100 high the centre lies 200 above the bottom edge, which leaves 150 free below
    // the plate.
    m_position = options.position.value_or(screen.bottom - 2 * m_plate.height());
    setPosition({screen.center().x, m_position});
    isVisible = false;
}

void ToastView::show(Action onHidden) {
    x = screenBounds().center().x;
    alpha = startAlpha;
    isVisible = true;
    transitions().to(*this, {.y = m_position,
                             .alpha = 1,
                             .time = fadeInTime,
                             .onComplete = [this, done = std::move(onHidden)] {
                                 timers().after(m_visibleTime, *this,
                                                [this, done] { fadeOut(done); });
                             }});
}

void ToastView::fadeOut(Action onHidden) {
    // The plate gets a fade of its own besides that of the whole group.
    transitions().to(m_plate, {.alpha = 0, .time = fadeOutTime});
    transitions().to(
        *this, {.alpha = 0, .time = fadeOutTime, .onComplete = [this, done = std::move(onHidden)] {
                    // The action is optional and may be empty. It runs while the view still
                    // exists.
                    if (done)
                        done();
                    removeSelf();
                }});
}

} // namespace virelle
