#pragma once

#include "engine/display/Group.h"

namespace virelle {

class InputField;
class Text;
struct Services;

/// A labelled text box: the English text, or, when editable, the translator's own translation,
/// which a tap on the box opens for typing.
class TranslationGroupDefault : public Group {
public:
    struct Options {
        double bgWidth = 0;
        double bgHeight = 0;
        bool editable = false;
    };

    TranslationGroupDefault(Services& services, const Options& options, const std::string& text);

    /// What the field holds, as typed, or the whole text of a box without a field.
    std::string fieldText() const;
    /// Both the box and the field.
    void setText(const std::string& text);
    /// The box shows what the field holds, and the field hides.
    void keepFieldText();
    void showTextField();
    void hideTextField();

private:
    void showInBox(const std::string& text);

    std::string m_text;
    double m_boxHeight = 0;
    Handle<Text> m_hiddenText;
    Handle<InputField> m_textField;
};

} // namespace virelle
