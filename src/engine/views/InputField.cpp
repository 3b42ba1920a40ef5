/*
 * Edits one line of UTF-8 text and shows it with a label, a caret and a selection mark. Both
 * m_caret and m_anchor are byte offsets into m_text at the start of a character, and the selection
 * lies between them. Text that is still being composed is shown at the caret but kept out of
 * m_text. Edits change m_text, move the caret, which refreshes the display, and report last, so
 * that listeners find the field in order. While focused, a frame listener blinks the caret and
 * gives up the focus once the field is hidden.
 */
#include "engine/views/InputField.h"

#include "engine/Runtime.h"
#include "engine/display/Rectangle.h"
#include "engine/display/Text.h"

#include <algorithm>
#include <cmath>

namespace virelle {

namespace {

constexpr Milliseconds blinkTime = 530ms;
constexpr double placeholderAlpha = 0.45;
const Color selectionColor = Color::rgb(51, 153, 255, 0.35);

bool isContinuation(char byte) {
    // In UTF-8 the later bytes of a character look like 10xxxxxx. Of é, C3 A9, only A9 passes.
    return (static_cast<unsigned char>(byte) & 0xC0) == 0x80;
}

std::size_t previousCharacter(const std::string& text, std::size_t offset) {
    // Steps back at least one byte, then on to the first byte of the character: in "aé" from 3
    // over 2 to 1. At 0 it stays.
    while (offset > 0 && isContinuation(text[--offset])) {
    }
    return offset;
}

std::size_t nextCharacter(const std::string& text, std::size_t offset) {
    // May read at size(), where a std::string has a null byte, which ends the loop.
    while (offset < text.size() && isContinuation(text[++offset])) {
    }
    return offset;
}

std::string withoutControls(std::string text) {
    // Taken as unsigned, since the bytes of é would be negative in a signed char and be erased as
    // controls. Line breaks and tabs go too, which keeps the text on one line.
    std::erase_if(text, [](unsigned char byte) { return byte < ' ' || byte == 0x7F; });
    return text;
}

bool isOnScreen(const DisplayObject& object) {
    return object.isVisible && (!object.parent() || isOnScreen(*object.parent()));
}

Text::Options textOptions(const InputField::Options& options, std::string text) {
    return {.text = std::move(text),
            .font = options.font,
            .fontSize = options.fontSize,
            .color = options.textColor,
            .anchorX = 0};
}

} // namespace

InputField::InputField(const Options& options)
    : Container({.x = options.x, .y = options.y, .width = options.width, .height = options.height}),
      m_isSecure(options.isSecure), m_inset(options.fontSize * (options.hasBackground ? 0.5 : 0.1)),
      m_placeholder(add<Text>(textOptions(options, options.placeholder))),
      m_label(add<Text>(textOptions(options, ""))),
      m_caretMark(add<Rectangle>({.width = std::max(1.0, std::round(options.fontSize / 14)),
                                  .height = 1.15 * options.fontSize,
                                  .color = options.textColor})),
      m_selectionMark(add<Rectangle>(
          {.height = 1.15 * options.fontSize, .anchorX = 0, .color = selectionColor})) {
    const bool hasBackground = options.hasBackground;
    add<Rectangle>({.width = options.width,
                    .height = options.height,
                    .color = hasBackground ? Color::white() : Color::transparent(),
                    .stroke = {.width = hasBackground ? 2.0 : 0.0, .color = Color::grey(0.7)}})
        .toBack();
    // The origin is the middle of the field, so its left edge is at minus half the width.
    m_placeholder.x = m_inset - width() / 2;
    m_placeholder.alpha = placeholderAlpha;
    m_caretMark.isVisible = false;
    m_selectionMark.toBack();
    // Comes after the marks are set up, as it refreshes them all.
    setText(options.text);

    touch.connect(*this, [this](const TouchEvent& event) { return onTouch(event); });
    tap.connect(*this, [](const TapEvent&) { return true; });
}

void InputField::setText(const std::string& text) {
    // Does not report an edit, so a listener of editing may call this without being called again.
    m_text = withoutControls(text);
    m_composition.clear();
    moveCaret(m_text.size());
}

void InputField::setPlaceholder(std::string placeholder) {
    m_placeholder.setText(std::move(placeholder));
}

void InputField::setFont(Font font) {
    for (Text* text : {&m_label, &m_placeholder}) {
        TextStyle style = text->style();
        style.font = font;
        text->setStyle(style);
    }
    refresh();
}

void InputField::setFontSize(double fontSize) {
    for (Text* text : {&m_label, &m_placeholder})
        text->setFontSize(fontSize);
    m_caretMark.setHeight(1.15 * fontSize);
    refresh();
}

void InputField::setTextColor(Color color) {
    m_label.color = color;
    m_caretMark.color = color;
}

void InputField::setSecure(bool isSecure) {
    m_isSecure = isSecure;
    refresh();
}

void InputField::setAlign(TextAlign align) {
    m_align = align;
    refresh();
}

void InputField::setSelection(std::size_t from, std::size_t to) {
    // Limits an offset to the text and moves it back to the start of its character: in "aé", 2
    // becomes 1 and 9 becomes 3.
    const auto characterStart = [this](std::size_t offset) {
        offset = std::min(offset, m_text.size());
        while (offset > 0 && offset < m_text.size() && isContinuation(m_text[offset]))
            --offset;
        return offset;
    };
    // The caret goes first, because moveCaret also sets the anchor and would undo the selection.
    moveCaret(characterStart(to));
    m_anchor = characterStart(from);
    refresh();
}

void InputField::focus() {
    if (hasFocus())
        return;
    keyboard().setFocus(*this, *this);
    m_lastInput = now();
    // Lasts until keyboardLost resets the scope.
    runtime().enterFrame.connect(m_focusScope, [this](const FrameEvent&) { blink(); });
    began.emit();
}

void InputField::blur() {
    if (hasFocus())
        keyboard().clearFocus();
}

bool InputField::hasFocus() const {
    return keyboard().focus() == this;
}

void InputField::insertText(const std::string& text) {
    if (!keepsFocus())
        return;
    const std::string typed = withoutControls(text);
    m_composition.clear();
    // Nothing to insert still ends the composition, hence the refresh, but leaves the selection
    // and reports no edit.
    if (typed.empty())
        return refresh();
    // Not erase, which would report an edit of its own; replacing a selection is one edit.
    eraseSelection();
    m_text.insert(m_caret, typed);
    moveCaret(m_caret + typed.size());
    reportEdit();
}

void InputField::setComposition(const std::string& text) {
    m_composition = withoutControls(text);
    // Composing replaces the selection, as typing does.
    if (!m_composition.empty() && m_anchor != m_caret)
        return erase(selectionStart(), selectionEnd());
    refresh();
}

bool InputField::editKey(const KeyEvent& event) {
    if (event.key == Key::Back || event.key == Key::Other || !keepsFocus())
        return false;
    // Other phases of a known key are claimed as well, but change nothing.
    if (event.phase == KeyPhase::Down)
        apply(event.key);
    return true;
}

Bounds InputField::caretBounds() const {
    return m_caretMark.contentBounds();
}

void InputField::keyboardLost() {
    m_focusScope.reset();
    // The selection is dropped before setComposition, whose refresh then hides its mark. A
    // composition that was not inserted is lost.
    m_anchor = m_caret;
    m_caretMark.isVisible = false;
    setComposition("");
    ended.emit();
}

bool InputField::onTouch(const TouchEvent& event) {
    if (event.phase != TouchPhase::Began)
        return false;
    const double target = contentToLocal(event.position()).x - m_label.x;
    const auto distance = [&](std::size_t offset) {
        return std::abs(caretX(m_text.substr(0, offset)) - target);
    };
    // The loop stops short of the end of the text, so the end is the first candidate.
    std::size_t nearest = m_text.size();
    for (std::size_t offset = 0; offset < m_text.size(); offset = nextCharacter(m_text, offset)) {
        if (distance(offset) < distance(nearest))
            nearest = offset;
    }
    // Moved before the focus, so that began finds the caret in place, and apart from it, since
    // focus does nothing in a field that has it.
    moveCaret(nearest);
    focus();
    return true;
}

bool InputField::keepsFocus() {
    if (!isOnScreen(*this))
        blur();
    return hasFocus();
}

void InputField::apply(Key key) {
    const bool isMarked = m_anchor != m_caret;
    switch (key) {
    case Key::Enter:
        return submitted.emit();
    case Key::Backspace:
        if (isMarked)
            return erase(selectionStart(), selectionEnd());
        // At the start of the text both offsets are 0, and erase ignores an empty range.
        return erase(previousCharacter(m_text, m_caret), m_caret);
    case Key::Delete:
        if (isMarked)
            return erase(selectionStart(), selectionEnd());
        return erase(m_caret, nextCharacter(m_text, m_caret));
    case Key::Left:
        // With a selection, the arrow goes to its edge instead of one character on.
        return moveCaret(isMarked ? selectionStart() : previousCharacter(m_text, m_caret));
    case Key::Right:
        return moveCaret(isMarked ? selectionEnd() : nextCharacter(m_text, m_caret));
    case Key::Home:
        return moveCaret(0);
    case Key::End:
        return moveCaret(m_text.size());
    case Key::SelectAll:
        return setSelection(0, m_text.size());
    case Key::Back:
    case Key::Other:
        return;
    }
}

void InputField::erase(std::size_t from, std::size_t to) {
    if (from == to)
        return;
    m_text.erase(from, to - from);
    moveCaret(from);
    reportEdit();
}

void InputField::eraseSelection() {
    m_text.erase(selectionStart(), selectionEnd() - selectionStart());
    moveCaret(selectionStart());
}

void InputField::moveCaret(std::size_t offset) {
    m_caret = offset;
    m_anchor = offset;
    // Restarts the blinking, so the caret is visible right after each move.
    m_lastInput = now();
    refresh();
}

void InputField::reportEdit() {
    // A copy, since a listener may set another text.
    editing.emit(std::string(m_text));
}

void InputField::refresh() {
    const std::string before = m_text.substr(0, m_caret) + m_composition;
    // The label must have its new text before caretX is asked below, which measures in the label's
    // layout.
    m_label.setText(displayed(before + m_text.substr(m_caret)));
    m_placeholder.isVisible = m_label.text().empty();

    // A text that is too long moves no more than it takes to keep the caret in sight.
    const double left = m_inset - width() / 2;
    const double right = -left;
    const double caret = caretX(before);
    // With edges at -90 and 90 and a label 300 wide, its left end may lie from -210 to -90. A
    // caret at 300 then pulls it to -210, which puts the caret at 90. A text that fits starts at
    // the left edge, unless the alignment below places it.
    double start = std::clamp(m_label.x, std::min(left, right - m_label.width()), left);
    if (m_label.width() <= right - left && m_align != TextAlign::Left)
        start = m_align == TextAlign::Center ? -m_label.width() / 2 : right - m_label.width();
    // The min keeps the caret from passing the right edge, the max from passing the left one.
    m_label.x = std::max(left - caret, std::min(start, right - caret));
    m_caretMark.x = m_label.x + caret;

    const double selectionLeft = caretX(m_text.substr(0, selectionStart()));
    m_selectionMark.isVisible = m_anchor != m_caret;
    m_selectionMark.x = m_label.x + selectionLeft;
    m_selectionMark.setWidth(caretX(m_text.substr(0, selectionEnd())) - selectionLeft);
}

void InputField::blink() {
    // Shown for the first 530 ms after the last input and hidden for the next: 700 ms give 1.32,
    // hidden, and 1100 ms give 0.08, shown.
    if (keepsFocus())
        m_caretMark.isVisible = std::fmod((now() - m_lastInput) / blinkTime, 2) < 1;
}

std::string InputField::displayed(const std::string& text) const {
    if (!m_isSecure)
        return text;
    std::string dots;
    for (const char byte : text) {
        // One dot for each character, not for each byte.
        if (!isContinuation(byte))
            dots += "•";
    }
    return dots;
}

double InputField::caretX(const std::string& textBefore) const {
    // Measured in the displayed text, since a dot takes three bytes: a secure "né" has 3 bytes,
    // but its caret stands after 6.
    return m_label.layout().caretX(displayed(textBefore).size());
}

} // namespace virelle
