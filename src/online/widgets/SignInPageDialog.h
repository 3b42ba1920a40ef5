#pragma once

#include "plugins/signin/PageByHand.h"
#include "ui/dialog/AndroidDialog.h"

namespace virelle {

/// The address of a sign-in page that no app opened, for the player to open it by hand in a
/// browser on this device. The address shows whole, wrapped, and its button copies it; Cancel and
/// the back key give the sign-in up at once. It closes only when told to.
///
///     auto& dialog = stage().add<SignInPageDialog>(ui, page);
///     dialog.copyAddress.connect(*this, [&] { platform.clipboard->setText(page.url); });
///     dialog.show();
class SignInPageDialog : public AndroidDialog {
public:
    SignInPageDialog(Ui& ui, const PageByHand::Page& page);

    /// Then the dialog says that the address is on the clipboard.
    Signal<> copyAddress;
    Signal<> giveUp;

    bool onKeyEvent() override;

private:
    struct Body {
        Group& group;
        DisplayObject& copied;
    };

    SignInPageDialog(Ui& ui, Body body);
    static Body bodyOf(const PageByHand::Page& page);

    DisplayObject& m_copied;
};

} // namespace virelle
