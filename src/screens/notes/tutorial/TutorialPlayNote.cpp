/*
 * Fills the card with two numbered discs, an arrow between them, two lines of text and a button to
 * the next page. addStep gives each disc a group of its own, so addPictures can place the phone
 * and hands from the disc's middle.
 */
#include "screens/notes/tutorial/TutorialPlayNote.h"

#include "core/Device.h"
#include "core/language/Localizer.h"
#include "engine/display/Circle.h"
#include "screens/notes/tutorial/TutorialPlayNote2.h"
#include "ui/Palette.h"
#include "ui/Ui.h"

namespace virelle {

namespace {

// In mdp.
constexpr double picturesY = -60;
// The discs' middles are 260 mdp apart. With a radius of 78 each, that leaves 104 mdp between them
// for the arrow.
constexpr double stepX = 130;
constexpr double discRadius = 78;
constexpr Color discColor = Color::rgb(213, 231, 251);

} // namespace

TutorialPlayNote::TutorialPlayNote(Ui& ui) : TutorialPage(ui) {
    addPictures();
    addLine(ui.getString(StringKey::PLAYNOTE_TUT_DESCRIPTION), Font::SystemBold, palette::title,
            45);
    addLine(ui.getString(StringKey::PLAYNOTE_TUT_SUBTITLE), Font::System, palette::body, 70);
    // The next page goes to this page's parent, because this page is removed once it is hidden.
    // Plain ui would name the constructor's parameter, which the lambdas do not capture, hence
    // this->ui().
    addButton(ui.localizer.toUpperCase(ui.getString(StringKey::BUTTON_NEXT)), 0,
              [this] { hide([this] { parent()->add<TutorialPlayNote2>(this->ui()).show(); }); });
}

void TutorialPlayNote::addLine(const std::string& text, Font font, Color color, double centerY) {
    content().add<Text>({.text = text,
                         .font = font,
                         .fontSize = 16 * mdp,
                         .color = color,
                         .y = centerY * mdp,
                         .maxWidth = (frameSize.width - 2 * margin) * mdp});
}

void TutorialPlayNote::addPictures() {
    Group& flat = addStep(1, -stepX);
    // Dividing by mdp brings the measured width back to the unit of the places below. A phone 80
    // mdp wide gives 40, so the hands lie at -47 and 45.
    const double halfPhone = addPicture(flat, "mobile_flat.png", {0, -15}).contentWidth() / mdp / 2;
    addPicture(flat, "hand_hold_1.png", {-halfPhone - 7, -7});
    // The negative x scale mirrors the left hand's picture into a right hand.
    addPicture(flat, "hand_hold_1.png", {halfPhone + 5, -7}).scale(-1, 1);

    content().add<Sprite>({.name = "arrow_turn.png",
                           .height = 26 * dp,
                           .color = palette::body,
                           .y = picturesY * mdp});

    Group& turned = addStep(2, stepX);
    addPicture(turned, "mobile_flat.png", {20, -10}).rotation = -30;
    addPicture(turned, "hand_hold_2.png", {-12, 0});
    addPicture(turned, "hand_hold_3.png", {30, -6});
}

Group& TutorialPlayNote::addStep(int number, double centerX) {
    auto& step = content().add<Group>();
    step.setPosition(Point{centerX, picturesY} * mdp);
    step.add<Circle>({.radius = discRadius * mdp, .color = discColor});
    const auto& index = addPicture(step, "tut_step.png", {0, 60}, 2);
    // The number takes its height from the picture it labels. That y is in content units already,
    // so it is not multiplied by mdp again.
    step.add<Text>({.text = std::to_string(number), .fontSize = 16 * mdp, .y = index.y});
    return step;
}

} // namespace virelle
