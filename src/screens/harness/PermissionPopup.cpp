#include "screens/harness/PermissionPopup.h"

#include "core/Device.h"
#include "engine/display/Text.h"
#include "ui/Palette.h"
#include "ui/button/ActionZoomButton.h"
#include "ui/frame/PopupBg.h"

namespace virelle {

namespace {

// In design units, from the frame's centre.
constexpr Size frameSize{500, 350};
constexpr double margin = 40;
constexpr Size buttonSize{180, 64};

} // namespace

PermissionPopup::PermissionPopup(Ui& ui)
    : Popup(ui), m_text([this]() -> Text& {
          content().add<PopupBg>({.width = frameSize.width * deviceScale,
                                  .height = frameSize.height * deviceScale,
                                  .image = "quit_dialog_bkg.png"});
          return content().add<Text>({.fontSize = 28 * deviceScale,
                                      .color = palette::title,
                                      .y = -40 * deviceScale,
                                      .width = (frameSize.width - 2 * margin) * deviceScale,
                                      .align = TextAlign::Center});
      }()) {
    const Point corner{frameSize.width / 2 - margin - buttonSize.width / 2,
                       frameSize.height / 2 - margin - buttonSize.height / 2};
    auto& ok = content().add<ActionZoomButton>({.sprite = "btn_small.png",
                                                .width = buttonSize.width * deviceScale,
                                                .height = buttonSize.height * deviceScale,
                                                .text = "OK",
                                                .fontSize = 28 * deviceScale,
                                                .textColor = Color::white(),
                                                .x = corner.x * deviceScale,
                                                .y = corner.y * deviceScale});
    ok.performAction.connect(*this, [this] { close(); });
    setContent();
}

void PermissionPopup::show(const std::string& permission) {
    m_text.setText("Need the permission \n" + permission);
    Popup::show();
}

bool PermissionPopup::onKeyEvent() {
    close();
    return true;
}

/// A second press while it closes does nothing.
void PermissionPopup::close() {
    if (showState())
        hide();
}

} // namespace virelle
