#include "screens/harness/PermissionRationale.h"

#include "core/Device.h"
#include "engine/display/Text.h"
#include "ui/Palette.h"
#include "ui/button/ActionZoomButton.h"
#include "ui/frame/PopupBg.h"

namespace virelle {

namespace {

// In design units, from the frame's centre.
constexpr Size frameSize{700, 400};
constexpr double margin = 40;
constexpr Size buttonSize{180, 64};
/// The same beside and between the two buttons.
constexpr double buttonGap = (frameSize.width - 2 * buttonSize.width) / 3;

Text& addText(Group& content, double fontSize, double y) {
    return content.add<Text>({.fontSize = fontSize * deviceScale,
                              .color = palette::title,
                              .y = y * deviceScale,
                              .anchorY = 0,
                              .width = (frameSize.width - 2 * margin) * deviceScale,
                              .align = TextAlign::Center});
}

} // namespace

PermissionRationale::PermissionRationale(Ui& ui)
    : Popup(ui), m_title([this]() -> Text& {
          content().add<PopupBg>({.width = frameSize.width * deviceScale,
                                  .height = frameSize.height * deviceScale,
                                  .image = "quit_dialog_bkg.png"});
          return addText(content(), 27, margin - frameSize.height / 2);
      }()),
      m_body(addText(content(), 25, margin - frameSize.height / 2 + 70)) {
    const double buttonY = frameSize.height / 2 - margin - buttonSize.height / 2;
    const std::pair<const char*, Signal<>*> buttons[] = {{"No", &onDeny}, {"Yes", &onRequest}};
    for (int index = 0; index < 2; ++index) {
        const double left =
            -frameSize.width / 2 + buttonGap + index * (buttonSize.width + buttonGap);
        auto& button =
            content().add<ActionZoomButton>({.sprite = "btn_small.png",
                                             .width = buttonSize.width * deviceScale,
                                             .height = buttonSize.height * deviceScale,
                                             .text = buttons[index].first,
                                             .fontSize = 28 * deviceScale,
                                             .textColor = Color::white(),
                                             .x = (left + buttonSize.width / 2) * deviceScale,
                                             .y = buttonY * deviceScale});
        Signal<>& answer = *buttons[index].second;
        button.performAction.connect(*this, [this, &answer] { closeWith(answer); });
    }
    setContent();
}

std::string PermissionRationale::explanationOf(const std::string& permission) {
    return permission == "android.permission.INTERNET" ? "Explanation for internet permission" : "";
}

void PermissionRationale::show(const std::string& permission) {
    m_title.setText("Permission " + permission);
    m_body.setText(explanationOf(permission));
    Popup::show();
}

/// The back key is a No: the check that waits for this popup must hear an answer.
bool PermissionRationale::onKeyEvent() {
    closeWith(onDeny);
    return true;
}

void PermissionRationale::closeWith(const Signal<>& answer) {
    if (showState())
        hide([&answer] { answer.emit(); });
}

} // namespace virelle
