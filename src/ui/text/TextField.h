#pragma once

#include "engine/display/Group.h"
#include "engine/views/InputField.h"

namespace virelle {

class Text;

/// A one-line text field with a thin border and a placeholder of its own, which shows while the
/// field holds nothing but blanks. Its text is set at 14 dp until told otherwise. Every input event
/// of the field is passed on as `userInput`.
///
/// The placeholder follows the events, not the text: text set in code shows under it until the
/// next edit or the end of editing.
///
///     auto& search = view.add<TextField>(TextField::Options{.width = 200 * dp, .height = 50 *
///     dp}); search.setPlaceHolder({.text = "Search for songs", .color = Color::grey(0.8)});
class TextField : public Group {
public:
    struct Options {
        double x = 0;
        double y = 0;
        double width = 0;
        double height = 0;
    };

    struct Placeholder {
        std::string text;
        Font font = Font::System;
        /// 14 dp when absent.
        std::optional<double> fontSize;
        Color color = Color::grey(0.5);
    };

    /// One input event of the field.
    struct UserInput {
        enum class Phase { Began, Editing, Ended, Submitted };
        Phase phase = Phase::Began;
        /// While editing, the text as it is now.
        std::string newText;
        /// The field that had the event.
        InputField* target = nullptr;
    };

    explicit TextField(const Options& options);

    Signal<const UserInput&> userInput;

    /// The first call chooses the font, size and colour; every call sets the text.
    void setPlaceHolder(const Placeholder& placeholder);
    /// Null until a placeholder has been set.
    const Text* placeholder() const { return m_placeholder; }

    void setAlign(TextAlign align) { m_textField.setAlign(align); }
    void setFont(Font font) { m_textField.setFont(font); }
    void setFontSize(double fontSize) { m_textField.setFontSize(fontSize); }
    void setInputType(InputField::InputType type) { m_textField.inputType = type; }
    void setSecure(bool isSecure) { m_textField.setSecure(isSecure); }
    void setText(const std::string& text) { m_textField.setText(text); }
    const std::string& getText() const { return m_textField.text(); }
    void setTextColor(Color color) { m_textField.setTextColor(color); }
    void setSelection(std::size_t from, std::size_t to) { m_textField.setSelection(from, to); }

    InputField& field() const { return m_textField; }

private:
    void pass(UserInput::Phase phase, const std::string& newText = {});

    InputField& m_textField;
    Group& m_placeholderGroup;
    Text* m_placeholder = nullptr;
};

} // namespace virelle
