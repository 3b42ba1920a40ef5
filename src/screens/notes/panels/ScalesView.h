#pragma once

#include "engine/display/Group.h"
#include "screens/instrument/NoteGrid.h"

#include <map>

namespace virelle {

class ScaleTable;
class Widget;
struct SettingValues;

/// A small upright fingerboard that shows where a scale's notes lie, its key note ringed. Its
/// origin is the middle of the nut's lower edge.
class ScalesView : public Group {
public:
    /// For the settings' instrument and note names.
    explicit ScalesView(const SettingValues& settings);

    void showScale(const ScaleTable& scale);

private:
    void addLines();

    NoteGrid m_grid;
    std::map<Cell, Widget*> m_badges;
};

} // namespace virelle
