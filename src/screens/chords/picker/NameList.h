#pragma once

#include "engine/views/TableView.h"

#include <string>

namespace virelle {

/// A column of the chord picker: a list of names, of which one is selected, in sight or not.
class NameList : public TableView {
public:
    NameList(const Bounds& frame, double rowHeight, const std::vector<std::string>& names);

    /// Another row than before has been selected.
    Signal<> selectionChanged;

    std::optional<int> selectedRow() const { return m_selectedRow; }
    void setSelected(int index);
    /// Scrolls no farther than it takes to show the whole row.
    void reveal(int index);

private:
    void render(TableRow& row, const std::string& name) const;

    double m_rowHeight;
    std::optional<int> m_selectedRow;
};

} // namespace virelle
