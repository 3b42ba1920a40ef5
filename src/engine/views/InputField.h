#pragma once

#include "engine/display/Container.h"
#include "engine/graphics/Font.h"
#include "engine/input/Keyboard.h"

namespace virelle {

class Rectangle;
class Text;

/// A one-line text field. A touch on it, or `focus()`, gives it the keyboard; hiding it takes the
/// keyboard away. The back key is left to the screen around it.
///
///     auto& name = card.add<InputField>({.width = 300, .height = 32, .placeholder = "Title"});
///     name.submitted.connect(*this, [this, &name] { save(name.text()); });
class InputField : public Container, private TextInput {
public:
    struct Options {
        double x = 0;
        double y = 0;
        double width = 0;
        double height = 0;
        std::string text;
        /// Shown, faintly, while the field is empty.
        std::string placeholder;
        Font font = Font::System;
        double fontSize = 16;
        Color textColor = Color::grey(0.1);
        /// White with a thin border.
        bool hasBackground = false;
        /// Shows a dot for each character.
        bool isSecure = false;
    };

    explicit InputField(const Options& options);

    /// The field has got the keyboard.
    Signal<> began;
    /// The user has changed the text, to this.
    Signal<const std::string&> editing;
    /// The field has lost the keyboard.
    Signal<> ended;
    /// The return key. The field keeps the keyboard.
    Signal<> submitted;

    const std::string& text() const { return m_text; }
    /// Puts the caret after the last character, and emits nothing.
    void setText(const std::string& text);
    void setPlaceholder(std::string placeholder);
    void setFont(Font font);
    void setFontSize(double fontSize);
    void setTextColor(Color color);
    /// Shows a dot for each character, or the characters again.
    void setSecure(bool isSecure);
    /// Where a text that fits lies. A longer one scrolls to keep the caret in sight.
    void setAlign(TextAlign align);
    /// Marks the range, in bytes, with the caret at its end. Typing replaces a marked range, and
    /// the select-all key marks the whole text.
    void setSelection(std::size_t from, std::size_t to);

    /// The keys that a touch screen's keyboard offers. A desktop keyboard has them all.
    enum class InputType { Default, Number, Decimal, Phone, Url, Email };
    InputType inputType = InputType::Default;

    void focus();
    /// Gives the keyboard up, if the field has it.
    void blur();
    bool hasFocus() const;

private:
    void insertText(const std::string& text) override;
    void setComposition(const std::string& text) override;
    bool editKey(const KeyEvent& event) override;
    Bounds caretBounds() const override;
    void keyboardLost() override;

    bool onTouch(const TouchEvent& event);
    bool keepsFocus();
    void apply(Key key);
    void erase(std::size_t from, std::size_t to);
    /// Also unmarks the selection.
    void moveCaret(std::size_t offset);
    std::size_t selectionStart() const { return std::min(m_anchor, m_caret); }
    std::size_t selectionEnd() const { return std::max(m_anchor, m_caret); }
    void eraseSelection();
    void reportEdit();
    void refresh();
    void blink();
    std::string displayed(const std::string& text) const;
    double caretX(const std::string& textBefore) const;

    bool m_isSecure;
    TextAlign m_align = TextAlign::Left;
    /// The room between the field's ends and its text.
    double m_inset;
    std::string m_text;
    std::string m_composition;
    /// A byte offset into the text.
    std::size_t m_caret = 0;
    /// Where the selection starts, the caret being its other end; at the caret when none is marked.
    std::size_t m_anchor = 0;
    Milliseconds m_lastInput{0};
    Text& m_placeholder;
    Text& m_label;
    Rectangle& m_caretMark;
    Rectangle& m_selectionMark;
    Scope m_focusScope;
};

} // namespace virelle
