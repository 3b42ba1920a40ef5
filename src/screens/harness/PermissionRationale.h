#pragma once

#include "ui/popup/Popup.h"

namespace virelle {

class Text;

/// Explains why a permission is asked for, before the system asks. Yes sends `onRequest`; No and
/// the back key send `onDeny`, each once the popup has closed.
class PermissionRationale : public Popup {
public:
    explicit PermissionRationale(Ui& ui);

    Signal<> onRequest;
    Signal<> onDeny;

    void show(const std::string& permission);
    bool onKeyEvent() override;

    /// The text shown for a permission; empty for one that has none.
    static std::string explanationOf(const std::string& permission);

private:
    void closeWith(const Signal<>& answer);

    Text& m_title;
    Text& m_body;
};

} // namespace virelle
