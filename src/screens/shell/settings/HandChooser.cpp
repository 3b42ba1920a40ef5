/*
 * Lays out a left and a right half, each a widget that holds a chosen and an unchosen face built
 * in advance, and switches between those faces instead of redrawing. The constructor builds both
 * halves and marks the starting hand without a signal. A later tap marks its own hand first and
 * then emits it, so listeners find the display already changed.
 */
#include "screens/shell/settings/HandChooser.h"

#include "core/Device.h"
#include "ui/Palette.h"
#include "ui/Ui.h"
#include "ui/widget/Widget.h"

namespace virelle {

namespace {

/// The pictures of a chosen button and of the icon are the left hand's; the flat one is the
/// right's.
Group& addFace(Group& parent, Hand hand, const std::string& label, Size size, bool isActive) {
    const Color ink = isActive ? Color::white() : palette::body.withAlpha(0.75);
    // For the left hand this is 1: the chosen button and the icon stay as drawn, while the flat
    // button gets -1 and is flipped. For the right hand it is the reverse.
    const double mirror = hand == Hand::Left ? 1 : -1;
    auto& face = parent.add<Group>();
    face.add<Sprite>({.name = isActive ? "setting_subscribe_btn.png" : "right_hand.png",
                      .width = size.width,
                      .height = size.height,
                      .color = isActive ? palette::blue : Color::white()})
        .scale(isActive ? mirror : -mirror, 1);
    face.add<Sprite>(
            {.name = "settings_icon_hand.png", .height = 36 * mdp, .color = ink, .y = -10 * mdp})
        .scale(mirror, 1);
    face.add<Text>({.text = label,
                    .fontSize = 13 * mdp,
                    .color = ink,
                    .y = 22 * mdp,
                    .maxWidth = 0.9 * size.width});
    return face;
}

} // namespace

HandChooser::HandChooser(const Ui& ui, Size size, Hand hand)
    : m_left(addChoice(Hand::Left, ui.getString(StringKey::HAND_LEFT), size)),
      m_right(addChoice(Hand::Right, ui.getString(StringKey::HAND_RIGHT), size)) {
    // Needs both halves, so it can't move into addChoice(), which first runs while m_right is
    // still unbound.
    mark(hand);
}

Widget& HandChooser::addChoice(Hand hand, const std::string& label, Size size) {
    const Size half{size.width / 2, size.height};
    auto& choice = add<Widget>(Widget::NoTouch);
    choice.addDisplayStates({{"active", addFace(choice, hand, label, half, true)},
                             {"unactive", addFace(choice, hand, label, half, false)}});
    // With a size 240 wide each half is 120, so the centres lie at -60 and 60 and the halves meet
    // at the origin.
    choice.x = (hand == Hand::Left ? -1 : 1) * half.width / 2;
    choice.tap.connect(choice, [this, hand](const TapEvent&) {
        mark(hand);
        chosen.emit(hand);
        return false;
    });
    return choice;
}

void HandChooser::mark(Hand hand) {
    m_left.setDisplayState(hand == Hand::Left ? "active" : "unactive");
    m_right.setDisplayState(hand == Hand::Right ? "active" : "unactive");
}

} // namespace virelle
