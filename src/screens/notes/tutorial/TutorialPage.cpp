/*
 * Draws the card behind each tutorial page and gives the pages helpers for its button and
 * pictures. Sizes and places come in as mdp and are multiplied out here, so callers must not do so
 * beforehand.
 */
#include "screens/notes/tutorial/TutorialPage.h"

#include "core/Device.h"
#include "screens/shell/PopupParts.h"
#include "ui/frame/PopupBg.h"
#include "ui/icon/IconSprite.h"
#include "ui/layout/Align.h"

namespace virelle {

TutorialPage::TutorialPage(Ui& ui) : Popup(ui, {.removeOnHide = true}) {
    content().add<PopupBg>({.width = frameSize.width * mdp,
                            .height = frameSize.height * mdp,
                            .image = "quit_dialog_bkg.png",
                            .baseScale = 0.3});
    setContent(screenBounds().center());
}

void TutorialPage::addButton(const std::string& label, double centerX, Action onPress) {
    // This is (310 - 40) / 2 - 20 = 115 mdp below the middle. The button then ends at 135, 20
    // short of the card's edge at 155.
    const double centerY = (frameSize.height - buttonSize.height) / 2 - margin;
    addAccentButton(content(), {.text = label,
                                .fontSize = 16 * mdp,
                                .size = {buttonSize.width * mdp, buttonSize.height * mdp},
                                .position = Point{centerX, centerY} * mdp,
                                .onPress = std::move(onPress)});
}

Sprite& TutorialPage::addPicture(Group& parent, const std::string& name, Point place,
                                 double factor) {
    auto& picture = parent.add<Sprite>(iconSprite(name, {}, factor * mdp / dp));
    // The place counts from the parent's origin, so pictures in a group move with it.
    picture.setPosition(place * mdp);
    return picture;
}

} // namespace virelle
