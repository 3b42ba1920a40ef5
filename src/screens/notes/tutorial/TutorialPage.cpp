#include "screens/notes/tutorial/TutorialPage.h"

#include "screens/notes/panels/PanelUnit.h"
#include "ui/Palette.h"
#include "ui/button/ActionZoomButton.h"
#include "ui/frame/PopupBg.h"
#include "ui/icon/IconSprite.h"
#include "ui/layout/Align.h"

namespace virelle {

TutorialPage::TutorialPage(Ui& ui) : Popup(ui, {.removeOnHide = true}) {
    content().add<PopupBg>({.width = frameSize.width * panelUnit(),
                            .height = frameSize.height * panelUnit(),
                            .image = "quit_dialog_bkg.png",
                            .baseScale = 0.3});
    setContent(screenBounds().center());
}

ActionZoomButton& TutorialPage::addButton(const std::string& label, double centerX) {
    const double unit = panelUnit();
    return content().add<ActionZoomButton>(
        {.sprite = "setting_btn_default.png",
         .width = buttonSize.width * unit,
         .height = buttonSize.height * unit,
         .color = palette::blue,
         .text = label,
         .fontSize = 16 * unit,
         .x = centerX * unit,
         .y = ((frameSize.height - buttonSize.height) / 2 - margin) * unit});
}

Sprite& TutorialPage::addPicture(Group& parent, const std::string& name, Point place,
                                 double factor) {
    auto& picture = parent.add<Sprite>(iconSprite(name, {}, factor * panelUnit() / dp));
    picture.setPosition(place * panelUnit());
    return picture;
}

} // namespace virelle
