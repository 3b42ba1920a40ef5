/*
 * Couples separate toggles through a map from names to handles. A press reaches onToggle, which
 * either selects that button or puts its look back. The group can outlive its buttons, so
 * liveMembers drops entries whose button is gone before the others walk the map.
 */
#include "ui/button/RadioGroup.h"

namespace virelle {

void RadioGroup::addButton(const std::string& name, ToggleButton& button,
                           std::optional<int> index) {
    // Disconnects a former button of this name, which would otherwise go on reporting under it.
    removeButton(name);
    const auto toggled =
        button.toggle.connect(*this, [this, name](bool isActive) { onToggle(name, isActive); });
    m_members[name] = {button, index, toggled};
}

void RadioGroup::removeButton(const std::string& name) {
    if (auto member = m_members.extract(name))
        member.mapped().toggled.disconnect();
}

void RadioGroup::setEnable(bool isEnabled, const std::string& exceptedName) {
    m_isEnabled = isEnabled;
    for (const auto& [name, member] : liveMembers()) {
        if (name != exceptedName)
            member.button->isEnabled = isEnabled;
    }
}

bool RadioGroup::setMemberEnable(bool isEnabled, const std::string& name) {
    m_isEnabled = isEnabled;
    if (!liveMembers().contains(name))
        return false;
    m_members.at(name).button->isEnabled = isEnabled;
    return true;
}

void RadioGroup::setVisible(bool areVisible) {
    for (const auto& [name, member] : liveMembers())
        member.button->isVisible = areVisible;
}

void RadioGroup::selectButton(const std::string& name, bool initSelect) {
    // Throws std::out_of_range for an unknown name, before any button has changed.
    const Member& chosen = liveMembers().at(name);
    for (const auto& [memberName, member] : m_members)
        member.button->setState(memberName == name);
    m_selected = name;

    auto direction = Direction::None;
    // From index 0, choosing index 2 gives Right, and then index 1 gives Left. A button without an
    // index gives None and leaves the last index for the next comparison.
    if (chosen.index && *chosen.index != m_selectedIndex) {
        direction = *chosen.index > m_selectedIndex ? Direction::Right : Direction::Left;
        m_selectedIndex = *chosen.index;
    }
    selectedChange.emit({*chosen.button, name, chosen.index, direction, initSelect});
}

const std::string& RadioGroup::selectIndex(int index) {
    for (const auto& [name, member] : liveMembers()) {
        member.button->setState(member.index == index);
        if (member.index == index)
            m_selected = name;
    }
    m_selectedIndex = index;
    return m_selected;
}

// The toggle has already flipped itself when this runs. Setting the opposite state undoes a press
// on a disabled group, and keeps the selected button on when it is pressed again.
void RadioGroup::onToggle(const std::string& name, bool isActive) {
    if (m_isEnabled && isActive)
        selectButton(name);
    else
        m_members.at(name).button->setState(!isActive);
}

const std::map<std::string, RadioGroup::Member>& RadioGroup::liveMembers() {
    std::erase_if(m_members, [](const auto& entry) { return !entry.second.button; });
    return m_members;
}

} // namespace virelle
