#pragma once

#include "ui/popup/Popup.h"

namespace virelle {

/// A plainer message box, whose buttons are bare texts and which stays, hidden, after a press.
class DialogMessage : public Popup {
public:
    struct Options {
        std::string title;
        std::string message;
        std::vector<std::string> buttons;
        /// The back key does not close it.
        bool retain = false;
    };

    DialogMessage(Ui& ui, const Options& options);

    /// With the button's position, from 0, once the box has closed.
    Signal<std::size_t> clicked;

    bool onKeyEvent() override;
    void removeDialogMessage();

private:
    bool m_retain;
};

} // namespace virelle
