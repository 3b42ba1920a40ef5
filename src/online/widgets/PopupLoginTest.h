#pragma once

#include "ui/popup/Popup.h"

namespace virelle {

class InputField;

/// A form for developers to try signing up by e-mail. It is made for one use.
class PopupLoginTest : public Popup {
public:
    struct SignUp {
        std::string displayName;
        std::string email;
        std::string password;
    };

    explicit PopupLoginTest(Ui& ui);

    /// The form was filled in and has closed.
    Signal<const SignUp&> loginWithEmail;

    bool onKeyEvent() override;

private:
    InputField& addField(const std::string& placeholder, double y, bool isSecure = false);
    void addButton(const std::string& label, double x, Action action);
    void submit(const SignUp& signUp);
};

} // namespace virelle
