#pragma once

#include "engine/base/Callback.h"
#include "engine/views/TableRow.h"
#include "ui/widget/Visual.h"

namespace virelle {

class TableView;

/// A column of categories, each with an icon and a name, of which one is shown as selected. Its
/// origin is its top-left corner.
class VerticalCategory : public Group {
public:
    struct Options {
        double width = 0;
        double height = 0;
        /// 60 dp by default.
        std::optional<double> rowHeight;
        RowColor rowColor{.over = Color::grey(220.0 / 255)};
        Color selectedColor = Color::grey(230.0 / 255);
        Color backgroundColor;
        Color nameColor = Color::grey(0.3);
        Color iconColor;
    };

    struct Item {
        /// A frame name.
        std::string icon;
        std::string name;
        /// At the right end. It is made anew whenever the row is drawn, so it cannot be an
        /// existing object.
        Visual object;
        /// Run in place of selecting the row.
        Action onTouch;
    };

    explicit VerticalCategory(const Options& options);

    /// Another row has become the selected one.
    Signal<std::size_t> selected;

    void addItems(const std::vector<Item>& items);
    std::optional<std::size_t> selectedIndex() const { return m_selected; }
    void setSelected(std::size_t index);
    void deleteRows(const std::vector<std::size_t>& indexes, Milliseconds slideTime = 300ms);

private:
    void drawRow(TableRow& row, const Item& item) const;
    void paint(TableRow& row) const;

    Options m_options;
    TableView& m_list;
    std::optional<std::size_t> m_selected;
};

} // namespace virelle
