/*
 * Puts a DialogCard into a popup and turns its buttons into positions. A press goes through press,
 * which by default closes the box first and emits clicked when the closing is done. The back key
 * takes the same route to cancelled.
 */
#include "ui/dialog/AndroidDialog.h"

#include "ui/Palette.h"
#include "ui/button/FlatButton.h"
#include "ui/dialog/DialogCard.h"

#include <algorithm>

namespace virelle {

AndroidDialog::AndroidDialog(Ui& ui, const Options& options)
    : Popup(ui, {.removeOnHide = !options.retain}), m_manualHide(options.manualHide) {
    auto& card = content().add<DialogCard>({.title = options.title,
                                            .titleObject = options.titleObject,
                                            .body = options.body,
                                            .bodyObject = options.bodyObject,
                                            .width = options.width});
    std::vector<DisplayObject*> left;
    std::vector<DisplayObject*> right;
    // The index captured here is the position in options.buttons, whichever side the button lands
    // on. With buttons A, B, C and leftSideIndex {0, 1}, the left row becomes B, A and the right
    // row C.
    for (std::size_t index = 0; index < options.buttons.size(); ++index) {
        auto& button = card.add<FlatButton>({.text = options.buttons[index],
                                             .font = Font::SystemBold,
                                             .textColor = palette::blue,
                                             .pressEffect = options.pressEffect});
        button.performAction.connect(*this, [this, index] { press(index); });
        (std::ranges::count(options.leftSideIndex, index) > 0 ? left : right).push_back(&button);
    }
    // Buttons fill each side from its edge inwards, the last of them first.
    std::ranges::reverse(left);
    card.layOut(left, right);
    setContent();
}

bool AndroidDialog::onKeyEvent() {
    hide([this] { cancelled.emit(); });
    return true;
}

void AndroidDialog::press(std::size_t index) {
    // A second press during the closing is dropped, so the listener does not hear two answers.
    if (!showState())
        return;
    // With manualHide the box stays open and can report several presses, until the host hides it.
    if (m_manualHide)
        clicked.emit(index);
    else
        hide([this, index] { clicked.emit(index); });
}

} // namespace virelle
