/*
 * Lays out two radio choices with a text field between them and keeps the current choice in
 * m_showsName. Taps on a choice and the start of typing both go through select, which changes the
 * radio pictures and the keyboard focus together.
 */
#include "screens/community/sharing/DisplayNameForm.h"

#include "core/Device.h"
#include "engine/display/Rectangle.h"
#include "engine/display/Text.h"
#include "engine/views/InputField.h"
#include "ui/Ui.h"
#include "ui/sprite/Sprite.h"

#include <utility>

namespace virelle {

namespace {

// In dp.
constexpr double radioSize = 16;
constexpr double indent = 30;
constexpr double widestLabel = 340;
// The field is placed by its middle: x = 30 + 300 / 2 = 180, so its left edge is at 30, in line
// with the labels.
constexpr Size fieldSize{300, 45};
constexpr double firstChoiceY = 8;
constexpr double fieldY = 50;
constexpr double secondChoiceY = 100;
constexpr double choiceTouchHeight = 36;

constexpr Color ink = Color::grey(0.3);

const char* radioFrame(bool isOn) {
    return isOn ? "language_radio_on.png" : "language_radio_off.png";
}

} // namespace

// The members are references, so the children must be created in the initialiser list, in the
// order in which the header declares them.
DisplayNameForm::DisplayNameForm(const Ui& ui)
    : m_withName(addChoice(ui.getString(StringKey::TITLE_DEFINE_NAME), firstChoiceY * dp, true)),
      m_field(add<InputField>({.x = (indent + fieldSize.width / 2) * dp,
                               .y = fieldY * dp,
                               .width = fieldSize.width * dp,
                               .height = fieldSize.height * dp,
                               .placeholder = "Type here...",
                               .fontSize = 16 * dp,
                               .textColor = ink,
                               .hasBackground = true})),
      m_withoutName(
          addChoice(ui.getString(StringKey::TITLE_DONT_SHOW_NAME), secondChoiceY * dp, false)) {
    // Touching the field directly also makes showing a name the choice.
    m_field.began.connect(*this, [this] { select(true); });
    m_field.submitted.connect(*this, [this] { m_field.blur(); });
}

std::string DisplayNameForm::name() const {
    return m_showsName ? m_field.text() : "";
}

void DisplayNameForm::select(bool showsName) {
    // Returns when the choice is unchanged. This also ends the circle in which focus() starts the
    // field, whose began signal calls select(true) again.
    if (std::exchange(m_showsName, showsName) == showsName)
        return;
    m_withName.setFrame(radioFrame(showsName));
    m_withoutName.setFrame(radioFrame(!showsName));
    if (showsName)
        m_field.focus();
    else
        m_field.blur();
}

Sprite& DisplayNameForm::addChoice(const std::string& label, double y, bool showsName) {
    auto& text = add<Text>({.text = label,
                            .fontSize = 16 * dp,
                            .color = ink,
                            .x = indent * dp,
                            .y = y,
                            .anchorX = 0,
                            .maxWidth = widestLabel * dp});
    // An invisible target from the radio to the end of the label, taller than both pictures. It is
    // made after the text because its width is the label's measured right edge.
    auto& target = add<Rectangle>({.y = y,
                                   .width = text.boundsInParent().right,
                                   .height = choiceTouchHeight * dp,
                                   .anchorX = 0,
                                   .color = Color::transparent()});
    target.tap.connect(*this, [this, showsName](const TapEvent&) {
        select(showsName);
        return true;
    });
    // The negation matches the starting value of m_showsName, false: the choice with a name starts
    // off, and the one without starts on.
    return add<Sprite>(
        {.name = radioFrame(!showsName), .height = radioSize * dp, .y = y, .anchorX = 0});
}

} // namespace virelle
