/*
 * Combines an input field with a border and a placeholder, and merges four signals of the field
 * into one. The constructor connects each of them to pass(), which first updates the placeholder's
 * visibility and then emits userInput, so listeners find the placeholder up to date. The
 * placeholder text is created by the first setPlaceHolder() call; until then pass() only forwards.
 */
#include "ui/text/TextField.h"

#include "core/Device.h"
#include "engine/display/Rectangle.h"
#include "engine/display/Text.h"
#include "engine/io/Text.h"

namespace virelle {

namespace {

constexpr Color borderColor = Color::grey(0.2);
constexpr double borderWidth = 1;
// In dp.
constexpr double placeholderInset = 8;
constexpr double placeholderSize = 14;

} // namespace

TextField::TextField(const Options& options)
    // The text starts where the placeholder does.
    : m_textField(add<InputField>({.width = options.width - 2 * placeholderInset * dp,
                                   .height = options.height,
                                   .fontSize = placeholderSize * dp})),
      m_placeholderGroup(add<Group>()) {
    setPosition({options.x, options.y});
    add<Rectangle>({.width = options.width,
                    .height = options.height,
                    .color = Color::transparent(),
                    .stroke = {.width = borderWidth, .color = borderColor}});
    // The border was added after the group, which has to be drawn above it.
    m_placeholderGroup.toFront();
    // The group's origin is the left edge. At a width of 200 dp the placeholder starts at -100 + 8
    // = -92 dp, and so does the centred input field of 184 dp.
    m_placeholderGroup.x = -options.width / 2;
    m_textField.began.connect(*this, [this] { pass(UserInput::Phase::Began); });
    m_textField.editing.connect(
        *this, [this](const std::string& text) { pass(UserInput::Phase::Editing, text); });
    m_textField.ended.connect(*this, [this] { pass(UserInput::Phase::Ended); });
    m_textField.submitted.connect(*this, [this] { pass(UserInput::Phase::Submitted); });
}

void TextField::setPlaceHolder(const Placeholder& placeholder) {
    if (!m_placeholder) {
        m_placeholder = &m_placeholderGroup.add<Text>(
            {.text = placeholder.text,
             .font = placeholder.font,
             .fontSize = placeholder.fontSize.value_or(placeholderSize * dp),
             .color = placeholder.color,
             .x = placeholderInset * dp,
             .anchorX = 0});
    }
    m_placeholder->setText(placeholder.text);
}

void TextField::pass(UserInput::Phase phase, const std::string& newText) {
    if (m_placeholder) {
        // Editing can show or hide the placeholder, by the text just received. Ended and Submitted
        // read the field's own text and can only show it; Began changes nothing.
        if (phase == UserInput::Phase::Editing)
            m_placeholder->isVisible = trim(newText).empty();
        else if (phase != UserInput::Phase::Began && trim(getText()).empty())
            m_placeholder->isVisible = true;
    }
    userInput.emit({.phase = phase, .newText = newText, .target = &m_textField});
}

} // namespace virelle
