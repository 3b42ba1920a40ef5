/*
 * Lists the instruments as rows of a small popup that removes itself on hiding. A press on a row,
 * the key event and a press on the touch blocker all go through hide(), and the matching signal is
 * emitted from its callback. The rows belong to the popup's content; m_rows just points at them,
 * so that setSelected and setInactive can restyle them before the list is shown.
 */
#include "screens/controls/InstrumentPopup.h"

#include "core/Device.h"
#include "screens/controls/InstrumentChoice.h"
#include "ui/Palette.h"
#include "ui/button/FlatButton.h"
#include "ui/frame/PopupBg.h"
#include "ui/widget/IconLabel.h"

namespace virelle {

namespace {

// In dp.
constexpr double listWidth = 130;
// Three rows of 42 make 126, which leaves 7 above and 7 below.
constexpr double listHeight = 140;
constexpr double rowHeight = 42;
constexpr double rowMargin = 18;

constexpr Color inactiveColor = Color::grey(0.75);

} // namespace

InstrumentPopup::InstrumentPopup(Ui& ui) : Popup(ui, {.timeToShow = 100ms, .removeOnHide = true}) {
    blockTouchesAndTaps(content().add<PopupBg>({.width = listWidth * dp,
                                                .height = listHeight * dp,
                                                .image = "quit_dialog_bkg.png",
                                                .baseScale = 0.15 * dp / deviceScale}));
    for (const Instrument instrument : allInstruments)
        m_rows[instrument] = addRow(instrument);
}

void InstrumentPopup::setSelected(Instrument instrument) {
    FlatButton& button = *m_rows[instrument].button;
    button.setEnabled(false);
    button.setFocusState();
}

void InstrumentPopup::setInactive(Instrument instrument) {
    const Row& row = m_rows[instrument];
    row.button->setEnabled(false);
    // Takes off the focus that setSelected may have given this row.
    row.button->setNormalState();
    static_cast<Sprite*>(row.label->icon())->tint = inactiveColor;
    row.label->label().color = inactiveColor;
}

void InstrumentPopup::customAlign(const Edges& edges) {
    align(content(), edges);
}

bool InstrumentPopup::onKeyEvent() {
    if (showState())
        hide([this] { onCancelled.emit(); });
    return true;
}

bool InstrumentPopup::touchInputBlocker(Point) {
    // Pressing the blocker counts as cancelling.
    return onKeyEvent();
}

InstrumentPopup::Row InstrumentPopup::addRow(Instrument instrument) {
    const InstrumentLook& look = instrumentLooks[instrument];
    auto& label = content().add<IconLabel>(
        {.icon = Sprite::Options{.name = look.icon, .height = 24 * dp, .color = look.color},
         .label = {.text = look.name,
                   .font = Font::SystemBold,
                   .fontSize = 14 * dp,
                   .color = palette::body},
         .gap = 14 * dp});
    // The offset moves the label from the row's centre to a fixed left margin, so that icons line
    // up whatever the length of the name: a label 80 dp wide gets (80 - 130) / 2 + 18 = -7, which
    // puts its left edge at -47, 18 from the row's edge at -65. The row numbered 2 lies at the
    // centre, with 1 at -42 dp and 3 at 42 dp.
    auto& button = content().add<FlatButton>(
        {.object = label,
         .width = listWidth * dp,
         .height = rowHeight * dp,
         .padding = 0,
         .labelXOffset = (label.width() - listWidth * dp) / 2 + rowMargin * dp,
         .focusedColor = look.color,
         .pressEffect = true,
         .isTapDisabled = true,
         .y = (instrumentNumber(instrument) - 2) * rowHeight * dp});
    button.performAction.connect(*this, [this, instrument] {
        if (showState())
            hide([this, instrument] { onInstrumentSelected.emit(instrument); });
    });
    return {&button, &label};
}

} // namespace virelle
