#pragma once

#include "engine/display/Group.h"

namespace virelle {

class ActionZoomButton;
class InputField;

/// The older songbook's search field: a rounded frame with the magnifier at its left end and the
/// clear button at its right, shown only while there is text. Its origin is its centre.
class OlderSearchBar : public Group {
public:
    OlderSearchBar(double width, double height);

    /// Every edit, an empty text too.
    Signal<const std::string&> edited;
    /// The clear button emptied the field.
    Signal<> cleared;

    InputField& field() const { return *m_field; }
    /// Takes the keyboard away.
    void dismissKeyboard();

private:
    InputField* m_field = nullptr;
    ActionZoomButton* m_clear = nullptr;
};

} // namespace virelle
