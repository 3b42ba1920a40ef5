#pragma once

#include "engine/base/Signal.h"
#include "engine/graphics/Geometry.h"

#include <string>

namespace virelle {

enum class Key { Back, Enter, Backspace, Delete, Left, Right, Home, End, SelectAll, Other };
enum class KeyPhase { Down, Up };

struct KeyEvent {
    Key key = Key::Other;
    KeyPhase phase = KeyPhase::Down;
};

/// What takes typed text: a text field while it is being edited.
class TextInput {
public:
    virtual void insertText(const std::string& text) = 0;
    /// What an input method is still composing. It replaces the previous composition.
    virtual void setComposition(const std::string& text) = 0;
    /// Answers whether the key was used.
    virtual bool editKey(const KeyEvent& event) = 0;
    /// In content coordinates, for an input method's candidate list.
    virtual Bounds caretBounds() const = 0;
    /// The keyboard has gone to somebody else, or to nobody.
    virtual void keyboardLost() = 0;

protected:
    ~TextInput() = default;
};

/// Who gets typed text, and the keys that they leave over.
class Keyboard {
public:
    Claimable<const KeyEvent&> key;

    /// The focus ends with the owner.
    void setFocus(const Owner& owner, TextInput& input);
    void clearFocus();
    TextInput* focus() const { return m_owner.isAlive() ? m_focus : nullptr; }

private:
    TextInput* m_focus = nullptr;
    Lifeline m_owner;
};

} // namespace virelle
