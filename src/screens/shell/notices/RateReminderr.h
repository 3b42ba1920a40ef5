#pragma once

#include "core/language/StringKey.h"
#include "ui/popup/Popup.h"

namespace virelle {

class ActionZoomButton;

/// The popup that asks the player to rate the app. It is for one use.
class RateReminderr : public Popup {
public:
    explicit RateReminderr(Ui& ui);

    /// The player's answer, once the popup has closed.
    Signal<> onRate;
    Signal<> rateLater;
    Signal<> onSkip;

    /// The same as answering "later".
    bool onKeyEvent() override;

private:
    void addPlea();
    /// The middle row is 0.
    ActionZoomButton& addButton(StringKey label, int row, const Signal<>& answer);
    void closeWith(const Signal<>& answer);
};

} // namespace virelle
