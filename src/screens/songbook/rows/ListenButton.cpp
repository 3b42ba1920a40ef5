/*
 * Stacks two faces on one spot and shows one at a time; both emit the same signal.
 */
#include "screens/songbook/rows/ListenButton.h"

#include "screens/songbook/rows/RowButtons.h"
#include "ui/button/ActionZoomButton.h"

namespace virelle {

ListenButton::ListenButton()
    : m_listen(addFace("LISTEN", "preview_3.png", 16)),
      m_stop(addFace("STOP", "songbook_stop.png", 24)) {
    // Without this both faces would show at first.
    setListening(false);
}

void ListenButton::setListening(bool isListening) {
    m_listen.isVisible = !isListening;
    m_stop.isVisible = isListening;
}

// A press does not swap the faces; that waits for the host's setListening.
DisplayObject& ListenButton::addFace(const char* label, const char* icon, double iconHeight) {
    auto& button = addPlainButton(*this, label, icon, iconHeight, 0);
    button.performAction.connect(*this, [this] { pressed.emit(); });
    return button;
}

} // namespace virelle
