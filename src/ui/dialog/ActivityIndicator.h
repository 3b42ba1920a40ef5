#pragma once

#include "ui/popup/Popup.h"

namespace virelle {

class PopupBg;

/// A small card with a spinning icon and a short text. The player cannot close it, unless the
/// wait is one that may be given up.
class ActivityIndicator : public Popup {
public:
    explicit ActivityIndicator(Ui& ui);

    void setText(const std::string& text);
    /// With an action the card gets a button, and that and the back key run it.
    void setOnCancel(Action onCancel);
    void show(Action done = {}) override;
    void hide(Action done = {}) override;
    bool onKeyEvent() override;
    /// What the button does, when there is one.
    void cancel();

private:
    void layOut();

    PopupBg& m_frame;
    Sprite& m_icon;
    Text& m_label;
    Handle<DisplayObject> m_cancelButton;
    Action m_onCancel;
    Scope m_spinning;
};

} // namespace virelle
