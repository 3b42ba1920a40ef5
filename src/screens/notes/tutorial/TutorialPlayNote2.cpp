/*
 * Fills the card with a title, a panel showing four sample notes on one string, and a closing
 * button. addExamples puts the samples into a group at the string's height, and addExample spreads
 * them evenly along it. The button it answers gives the ring and the badge their size and place.
 */
#include "screens/notes/tutorial/TutorialPlayNote2.h"

#include "core/Device.h"
#include "core/language/FontSet.h"
#include "screens/controls/CircleProgress.h"
#include "screens/notes/guide/GuideMarks.h"
#include "screens/notes/guide/RepeatBadge.h"
#include "ui/Palette.h"
#include "ui/Ui.h"
#include "ui/frame/PopupBg.h"

namespace virelle {

namespace {

// In mdp.
constexpr Size panelSize{460, 185};
constexpr double panelY = -15;
constexpr double captionY = 52;
constexpr int exampleCount = 4;
constexpr double exampleFactor = 2.3;

} // namespace

TutorialPlayNote2::TutorialPlayNote2(Ui& ui) : TutorialPage(ui) {
    // The title's y is 20 + 4 - 155 = -131 mdp, 24 below the card's top edge.
    content().add<Text>({.text = "Type of notes",
                         .fontSize = 17 * mdp,
                         .color = palette::title,
                         .y = (margin + 4 - frameSize.height / 2) * mdp});
    content().add<PopupBg>({.width = panelSize.width * mdp,
                            .height = panelSize.height * mdp,
                            .image = "tut_100px_black_.png",
                            .y = panelY * mdp});
    addExamples();
    // The button's middle is at (500 - 120) / 2 - 20 = 170 mdp. Its right edge is then at 230, 20
    // short of the card's edge.
    addButton(ui.getString(StringKey::BUTTON_OK_GOT_IT),
              (frameSize.width - buttonSize.width) / 2 - margin, [this] { hide(); });
}

void TutorialPlayNote2::addExamples() {
    auto& string = content().add<Group>();
    // The string runs 8 mdp above the panel's middle, which leaves more room for the captions
    // below it.
    string.y = (panelY - 8) * mdp;
    string
        .add<Sprite>(
            {.name = "strings_fake.png", .width = panelSize.width * mdp, .height = 2.5 * mdp})
        .alpha = 0.5;

    addExample(string, 0, {"note_activer_mobile_tap.png", "Tap"});
    const auto& held = addExample(string, 1, {"note_activer_mobile_tap.png", "Hold"});
    // At 1.2 times the button's width, the ring shows around it.
    auto& ring = string.add<CircleProgress>({.imageFull = "ellipse_full.png",
                                             .imageEmpty = "ellipse_empty.png",
                                             .diameter = 1.2 * held.contentWidth()});
    ring.x = held.x;
    // A fixed fill stands for a hold that is partly done; nothing here moves it on.
    ring.fill(0.6);

    addExample(string, 2, {"note_unactiver_mobile.png", "Next note", GuideMarks::afterNextColor});
    const auto& repeated = addExample(string, 3, {"note_unactiver_mobile.png", "Play 3 times"});
    auto& badge = string.add<RepeatBadge>();
    badge.setCount(3);
    badge.scaleToHeight(0.5 * repeated.contentHeight());
    badge.setPosition({repeated.x, -0.6 * repeated.contentHeight()});
}

Sprite& TutorialPlayNote2::addExample(Group& string, int place, const Example& example) {
    auto& button = addPicture(string, example.picture, {}, exampleFactor);
    const double size = button.contentWidth();
    // Four buttons make five gaps, counting those at the panel's ends. With buttons 50 wide on a
    // panel of 460, each gap is (460 - 200) / 5 = 52.
    const double gap = (panelSize.width * mdp - exampleCount * size) / (exampleCount + 1);
    // Places 0 to 3 become -1.5 to 1.5 steps from the middle. With steps of 102 the buttons lie at
    // -153, -51, 51 and 153. Dividing by 2 instead of 2.0 would round 1.5 down to 1 and shift them
    // all.
    button.x = (place - (exampleCount - 1) / 2.0) * (size + gap);
    string.add<Text>({.text = "B4",
                      .font = defaultFont().regular,
                      .fontSize = 0.4 * size,
                      .color = example.nameColor,
                      .x = button.x});
    string.add<Text>(
        {.text = example.caption, .fontSize = 13 * mdp, .x = button.x, .y = captionY * mdp});
    return button;
}

} // namespace virelle
