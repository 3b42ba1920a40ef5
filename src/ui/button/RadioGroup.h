#pragma once

#include "ui/button/ToggleButton.h"

namespace virelle {

/// Keeps at most one of its toggles on. It neither owns nor places them.
class RadioGroup : public Group {
public:
    enum class Direction { None, Left, Right };

    struct Change {
        ToggleButton& button;
        std::string buttonName;
        std::optional<int> index;
        /// From the previous selection's index to this one's.
        Direction direction = Direction::None;
        /// The host selected it while setting up.
        bool initSelect = false;
    };

    Signal<const Change&> selectedChange;

    void addButton(const std::string& name, ToggleButton& button, std::optional<int> index = {});
    void removeButton(const std::string& name);

    /// Switches the group and every member but the excepted one. The looks stay.
    void setEnable(bool isEnabled, const std::string& exceptedName = {});
    /// Switches the group and that member, and says whether there is one.
    bool setMemberEnable(bool isEnabled, const std::string& name);
    void setVisible(bool areVisible);

    /// Works on a disabled group too.
    void selectButton(const std::string& name, bool initSelect = false);
    /// Signals nothing. Answers the selected name.
    const std::string& selectIndex(int index);
    const std::string& selected() const { return m_selected; }

private:
    struct Member {
        Handle<ToggleButton> button;
        std::optional<int> index;
        Connection toggled;
    };

    void onToggle(const std::string& name, bool isActive);
    const std::map<std::string, Member>& liveMembers();

    std::map<std::string, Member> m_members;
    std::string m_selected;
    int m_selectedIndex = 0;
    bool m_isEnabled = true;
};

} // namespace virelle
