/*
 * Shows a waiting card whose icon turns with the frame clock. Text and cancel action have to be
 * set before show, which measures them and sizes the card once. The button and the back key both
 * end in cancel, which runs the stored action.
 */
#include "ui/dialog/ActivityIndicator.h"

#include "core/Device.h"
#include "engine/Runtime.h"
#include "ui/Palette.h"
#include "ui/Ui.h"
#include "ui/button/FlatButton.h"
#include "ui/frame/PopupBg.h"

namespace virelle {

namespace {

// In dp.
constexpr double cardHeight = 100;
constexpr double buttonRowHeight = 32;
constexpr double buttonMargin = 8;
constexpr double iconSide = 50;
constexpr double sideRoom = 45;
constexpr double labelGap = 12;

// A full turn takes 360 times 4 ms, or 1.44 s.
constexpr Milliseconds timePerDegree = 4ms;

} // namespace

ActivityIndicator::ActivityIndicator(Ui& ui)
    : Popup(ui), m_frame(content().add<PopupBg>({.width = 260 * dp,
                                                 .height = cardHeight * dp,
                                                 .image = "quit_dialog_bkg.png",
                                                 .baseScale = 0.3 * dp / deviceScale})),
      m_icon(content().add<Sprite>({.name = "indicator_icon.png", .height = iconSide * dp})),
      m_label(content().add<Text>({.fontSize = 16 * dp, .color = Color::grey(0.3)})) {
    setContent(screenBounds().center());
}

void ActivityIndicator::setText(const std::string& text) {
    m_label.setText(text);
}

void ActivityIndicator::setOnCancel(Action onCancel) {
    m_onCancel = std::move(onCancel);
    // The old button goes first, so that repeated calls never pile up buttons, and an empty action
    // leaves none.
    if (m_cancelButton)
        m_cancelButton->removeSelf();
    if (!m_onCancel)
        return;
    auto& button = content().add<FlatButton>({.text = ui().getString(StringKey::OPTION_CANCEL),
                                              .font = Font::SystemBold,
                                              .textColor = palette::blue});
    button.performAction.connect(*this, [this] { cancel(); });
    m_cancelButton = button;
}

void ActivityIndicator::show(Action done) {
    // First, because it ends the zoom of a closing, which would distort the measures below.
    Popup::show(std::move(done));
    m_icon.rotation = 0;
    layOut();

    // Drops the connection of an earlier show, so that a single handler turns the icon. The angle
    // comes from the time since this show, not from a count of frames: after 360 ms it is 90
    // degrees.
    m_spinning.reset();
    runtime().enterFrame.connect(m_spinning, [this, start = now()](const FrameEvent& frame) {
        m_icon.rotation = (frame.time - start) / timePerDegree;
    });
}

void ActivityIndicator::hide(Action done) {
    m_spinning.reset();
    Popup::hide(std::move(done));
}

// The key counts as handled even when there is no action to run.
bool ActivityIndicator::onKeyEvent() {
    cancel();
    return true;
}

void ActivityIndicator::layOut() {
    const double buttonRow = m_cancelButton ? buttonRowHeight * dp : 0;
    m_frame.setSize({m_icon.contentWidth() + m_label.contentWidth() + sideRoom * dp,
                     cardHeight * dp + buttonRow});
    alignRelatively(m_icon, m_label, m_label.text().empty() ? 0 : labelGap * dp);
    // Lifts icon and text by half the button row, which centres them in the part above it. With a
    // button the card is 132 dp high and they move up 16 dp.
    m_icon.y = m_label.y = -buttonRow / 2;
    if (m_cancelButton) {
        const Bounds card = m_frame.boundsInParent();
        alignInParent(*m_cancelButton, {.right = card.right - buttonMargin * dp,
                                        .bottom = card.bottom - buttonMargin * dp});
    }
}

void ActivityIndicator::cancel() {
    // Ignores presses once the card is closing. The action is taken out before it runs, so it runs
    // at most once and may itself set a new one.
    if (showState())
        runIfSet(std::exchange(m_onCancel, {}));
}

} // namespace virelle
