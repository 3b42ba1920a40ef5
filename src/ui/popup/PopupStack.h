#pragma once

#include "engine/base/Handle.h"
#include "engine/display/DisplayObject.h"

namespace virelle {

/// The open popups and panels, newest on top. Each is here at most once, and leaves by itself when
/// it is removed from the screen.
///
///     ui.showPopup.push(panel, [&panel] { panel.close(); return true; });
///     ui.showPopup.remove(panel);
class PopupStack {
public:
    /// Answers the back key. What it says is not asked: the key is the popup's either way.
    using KeyHandler = std::function<bool()>;

    /// Puts the panel on top, also when it is on the stack already. The fingers that are down let
    /// go of what they hold, and go unheard until they lift.
    void push(DisplayObject& panel, KeyHandler onKeyEvent = {});
    void remove(const DisplayObject& panel);

    bool contains(const DisplayObject& panel) const;
    bool isEmpty() const { return top() == nullptr; }
    DisplayObject* top() const;
    /// Topmost last.
    std::vector<std::string> classNames() const;

    /// Offers the back key to the entry that is shown in front of the others, and to it alone:
    /// what a popup covers never hears the key. False when none is shown, or when `cover`, an
    /// overlay for instance, lies over it: then the key is for the scene below.
    bool handleBackKey(const DisplayObject* cover = nullptr);

private:
    struct Entry {
        Handle<DisplayObject> panel;
        KeyHandler onKeyEvent;
    };

    const Entry* topEntry() const;
    const Entry* frontEntry() const;

    std::vector<Entry> m_entries;
};

} // namespace virelle
