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
    /// Answers the back key, and says whether it did; if not, the scene is asked.
    using KeyHandler = std::function<bool()>;

    /// Puts the panel on top, also when it is on the stack already.
    void push(DisplayObject& panel, KeyHandler onKeyEvent = {});
    void remove(const DisplayObject& panel);

    bool contains(const DisplayObject& panel) const;
    bool isEmpty() const { return top() == nullptr; }
    DisplayObject* top() const;
    /// Topmost last.
    std::vector<std::string> classNames() const;

    /// Offers the back key to the topmost entry alone. False: the key is the scene's.
    bool handleBackKey();

private:
    struct Entry {
        Handle<DisplayObject> panel;
        KeyHandler onKeyEvent;
    };

    const Entry* topEntry() const;

    std::vector<Entry> m_entries;
};

} // namespace virelle
