#pragma once

#include "ui/popup/Popup.h"

namespace virelle {

class Text;

/// Tells the player that a permission was refused and is needed. OK and the back key close it.
class PermissionPopup : public Popup {
public:
    explicit PermissionPopup(Ui& ui);

    void show(const std::string& permission);
    bool onKeyEvent() override;

private:
    void close();

    Text& m_text;
};

} // namespace virelle
