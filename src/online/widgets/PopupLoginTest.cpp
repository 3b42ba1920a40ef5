/*
 * Builds a popup that asks for a name, an email and a password and emits them through
 * `loginWithEmail`. The constructor creates the three fields, chains their focus and adds the two
 * buttons. Login gathers the texts and passes them to `submit`, which hides the popup and emits
 * only when all three are filled.
 */
#include "online/widgets/PopupLoginTest.h"

#include "core/Device.h"
#include "engine/views/InputField.h"
#include "ui/Ui.h"
#include "ui/button/FlatButton.h"
#include "ui/frame/PopupBg.h"

namespace virelle {

namespace {

// In dp, from the centre of the frame.
constexpr Size frameSize{300, 250};
constexpr Size fieldSize{240, 34};
constexpr double titleY = -95;
// The fields sit at -44, 0 and 44. Being 34 high, they have gaps of 10 between them.
constexpr double fieldPitch = 44;
constexpr double buttonsY = 92;
constexpr double buttonX = 62;

} // namespace

PopupLoginTest::PopupLoginTest(Ui& ui) : Popup(ui, {.removeOnHide = true}) {
    content().add<PopupBg>({.width = frameSize.width * dp,
                            .height = frameSize.height * dp,
                            .image = "quit_dialog_bkg.png",
                            .baseScale = 0.25 * dp / deviceScale});
    content().add<Text>({.text = "Login For Test",
                         .fontSize = 20 * dp,
                         .color = Color::grey(0.15),
                         .y = titleY * dp});

    // The lambdas below capture these references, which name the fields themselves, so they stay
    // usable after the constructor returns for as long as the fields exist.
    InputField& name = addField("Name", -fieldPitch * dp);
    InputField& email = addField("Email", 0);
    InputField& password = addField("Password", fieldPitch * dp, true);
    name.submitted.connect(*this, [&email] { email.focus(); });
    email.submitted.connect(*this, [&password] { password.focus(); });
    // Submitting the last field only drops its focus; signing up takes the Login button.
    password.submitted.connect(*this, [&password] { password.blur(); });

    addButton("Pick avatar", -buttonX * dp, [&ui] {
        ui.dialog.showAlert(
            {.body = "This device does not have a photo library.", .buttons = {"OK"}});
    });
    // The texts are read at the tap, not when the button is made.
    addButton("Login", buttonX * dp, [this, &name, &email, &password] {
        submit({name.text(), email.text(), password.text()});
    });
    setContent();
}

bool PopupLoginTest::onKeyEvent() {
    hide();
    return true;
}

// `isSecure` is passed as true for the password alone.
InputField& PopupLoginTest::addField(const std::string& placeholder, double y, bool isSecure) {
    return content().add<InputField>({.y = y,
                                      .width = fieldSize.width * dp,
                                      .height = fieldSize.height * dp,
                                      .placeholder = placeholder,
                                      .fontSize = 16 * dp,
                                      .hasBackground = true,
                                      .isSecure = isSecure});
}

void PopupLoginTest::addButton(const std::string& label, double x, Action action) {
    auto& button =
        content().add<FlatButton>({.text = label, .pressEffect = true, .x = x, .y = buttonsY * dp});
    button.performAction.connect(*this, std::move(action));
}

// With an empty field nothing happens and the popup stays open for the player to complete it. Only
// emptiness is tested, so a single space counts as filled.
void PopupLoginTest::submit(const SignUp& signUp) {
    // Captured by value, because the caller's `SignUp` is a temporary that ends with the call.
    if (!signUp.displayName.empty() && !signUp.email.empty() && !signUp.password.empty())
        hide([this, signUp] { loginWithEmail.emit(signUp); });
}

} // namespace virelle
