#pragma once

#include "ui/widget/Widget.h"

namespace virelle {

struct UiLanguage;

/// A line of the language picker: the flag, the language's own name and a radio mark.
class LanguageRow : public Group {
public:
    /// The origin is the top-left corner of a row of that size.
    LanguageRow(const UiLanguage& language, Size size);

    void setIsMarked(bool isMarked);

private:
    Rectangle& m_shade;
    Widget& m_tickButton;
};

} // namespace virelle
