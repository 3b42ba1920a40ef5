#pragma once

#include "online/account/LoginCallbacks.h"
#include "ui/popup/Popup.h"

namespace virelle {

class Online;

/// Lets the player choose how to sign in. It is made for one use, and gone before the sign-in
/// starts; the back key closes it without a word.
///
///     view.add<PopupLogin>(online, {.loginCallback = {*this, [this] { onLogin(); }}}).show();
class PopupLogin : public Popup {
public:
    using Options = LoginCallbacks;

    explicit PopupLogin(Online& online, Options callbacks = {});

    bool onKeyEvent() override;

private:
    void addButton(const std::string& label, const std::string& image, double y, Action login);
    void addDivider(double y);

    LoginCallbacks m_callbacks;
};

} // namespace virelle
