#pragma once

#include "engine/display/Group.h"

namespace virelle {

class InputField;

/// A search field with its clear button. Its origin is at its left end.
class SearchGroup : public Group {
public:
    struct Options {
        double width = 0;
        std::string placeholder;
        /// A magnifying glass before the field.
        bool hasIcon = false;
    };

    explicit SearchGroup(const Options& options);

    /// The whole text, after each edit that leaves more than blanks.
    Signal<const std::string&> edited;
    Signal<> cleared;

    InputField& field() const { return *m_field; }
    void reset(bool dismissKeyboard);

private:
    void onEdit(const std::string& text);

    InputField* m_field = nullptr;
    DisplayObject* m_clearButton = nullptr;
};

} // namespace virelle
