#include "ui/dialog/ActivityIndicator.h"

#include "core/Device.h"
#include "engine/Runtime.h"
#include "ui/frame/PopupBg.h"

namespace virelle {

namespace {

// In dp.
constexpr double iconSide = 50;
constexpr double sideRoom = 45;
constexpr double labelGap = 12;

constexpr Milliseconds timePerDegree = 4ms;

} // namespace

ActivityIndicator::ActivityIndicator(Ui& ui)
    : Popup(ui), m_frame(content().add<PopupBg>({.width = 260 * dp,
                                                 .height = 100 * dp,
                                                 .image = "quit_dialog_bkg.png",
                                                 .baseScale = 0.3 * dp / deviceScale})),
      m_icon(content().add<Sprite>({.name = "indicator_icon.png", .height = iconSide * dp})),
      m_label(content().add<Text>({.fontSize = 16 * dp, .color = Color::grey(0.3)})) {
    setContent(screenBounds().center());
}

void ActivityIndicator::setText(const std::string& text) {
    m_label.setText(text);
}

void ActivityIndicator::show(Action done) {
    // First, because it ends the zoom of a closing, which would distort the measures below.
    Popup::show(std::move(done));
    m_icon.rotation = 0;
    m_frame.setWidth(m_icon.contentWidth() + m_label.contentWidth() + sideRoom * dp);
    alignRelatively(m_icon, m_label, m_label.text().empty() ? 0 : labelGap * dp);

    m_spinning.reset();
    runtime().enterFrame.connect(m_spinning, [this, start = now()](const FrameEvent& frame) {
        m_icon.rotation = (frame.time - start) / timePerDegree;
    });
}

void ActivityIndicator::hide(Action done) {
    m_spinning.reset();
    Popup::hide(std::move(done));
}

} // namespace virelle
