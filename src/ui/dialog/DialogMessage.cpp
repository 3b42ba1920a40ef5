/*
 * Builds a message box from a card and bare-text buttons, and reports a press only once the box
 * has hidden. The buttons are made as children of the card first, because the card's layout takes
 * the finished list.
 */
#include "ui/dialog/DialogMessage.h"

#include "core/Device.h"
#include "ui/Palette.h"
#include "ui/dialog/DialogCard.h"

#include <algorithm>

namespace virelle {

namespace {

Group& addTextButton(Group& parent, const std::string& label) {
    auto& button = parent.add<Group>();
    const auto& text = button.add<Text>(
        {.text = label, .font = Font::SystemBold, .fontSize = 14 * dp, .color = palette::blue});
    // The invisible rectangle gives a short label a fair area to tap: a text 30 dp wide gets 64
    // dp, one 60 dp wide gets 76 dp.
    button.add<Rectangle>({.width = std::max(64 * dp, text.width() + 16 * dp),
                           .height = 36 * dp,
                           .color = Color::transparent()});
    return button;
}

} // namespace

DialogMessage::DialogMessage(Ui& ui, const Options& options) : Popup(ui), m_retain(options.retain) {
    auto& card = content().add<DialogCard>(
        {.title = options.title, .body = options.message, .extraHeight = 4});
    std::vector<DisplayObject*> buttons;
    for (const auto& label : options.buttons) {
        auto& button = addTextButton(card, label);
        // The index is copied before the button joins the list, so the first button reports 0.
        button.tap.connect(*this, [this, index = buttons.size()](const TapEvent&) {
            if (showState())
                hide([this, index] { clicked.emit(index); });
            return true;
        });
        buttons.push_back(&button);
    }
    card.layOut({}, buttons);
    setContent();
}

bool DialogMessage::onKeyEvent() {
    if (!m_retain)
        hide();
    return true;
}

void DialogMessage::removeDialogMessage() {
    hide([this] { removeSelf(); });
}

} // namespace virelle
