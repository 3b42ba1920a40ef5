#pragma once

#include "engine/display/Group.h"

#include <string>

namespace virelle {

class InputField;
class Sprite;
class Ui;

/// The body of the dialog in which a player who is signed out types a name for the rank picture,
/// or chooses to show none. Call `select` once it is on screen.
class DisplayNameForm : public Group {
public:
    explicit DisplayNameForm(const Ui& ui);

    /// Empty for none.
    std::string name() const;
    /// Makes that the choice, and gives or takes the keyboard.
    void select(bool showsName);

private:
    Sprite& addChoice(const std::string& label, double y, bool showsName);

    Sprite& m_withName;
    InputField& m_field;
    Sprite& m_withoutName;
    bool m_showsName = false;
};

} // namespace virelle
