#pragma once

#include "ui/popup/Popup.h"

namespace virelle {

/// Explains the four assistants.
class HelpAssistant : public Popup {
public:
    explicit HelpAssistant(Ui& ui);

    bool onKeyEvent() override;
};

} // namespace virelle
