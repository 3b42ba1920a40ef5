#include "screens/notes/tutorial/TutorialPage.h"

#include "screens/notes/panels/PanelUnit.h"
#include "screens/shell/PopupParts.h"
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

void TutorialPage::addButton(const std::string& label, double centerX, Action onPress) {
    const double unit = panelUnit();
    const double centerY = (frameSize.height - buttonSize.height) / 2 - margin;
    addAccentButton(content(), {.text = label,
                                .fontSize = 16 * unit,
                                .size = {buttonSize.width * unit, buttonSize.height * unit},
                                .position = Point{centerX, centerY} * unit,
                                .onPress = std::move(onPress)});
}

Sprite& TutorialPage::addPicture(Group& parent, const std::string& name, Point place,
                                 double factor) {
    auto& picture = parent.add<Sprite>(iconSprite(name, {}, factor * panelUnit() / dp));
    picture.setPosition(place * panelUnit());
    return picture;
}

} // namespace virelle
