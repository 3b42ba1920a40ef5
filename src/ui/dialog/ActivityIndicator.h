#pragma once

#include "ui/popup/Popup.h"

namespace virelle {

class PopupBg;

/// A small card with a spinning icon and a short text. The back key cannot close it.
class ActivityIndicator : public Popup {
public:
    explicit ActivityIndicator(Ui& ui);

    void setText(const std::string& text);
    void show(Action done = {}) override;
    void hide(Action done = {}) override;
    bool onKeyEvent() override { return true; }

private:
    PopupBg& m_frame;
    Sprite& m_icon;
    Text& m_label;
    Scope m_spinning;
};

} // namespace virelle
