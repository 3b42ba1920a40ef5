#pragma once

#include "engine/views/Scroller.h"
#include "engine/views/TableRow.h"

#include <map>

namespace virelle {

enum class RowPhase { Press, Release, Tap, SwipeLeft, SwipeRight };

/// A scrolling list of any length. Only the rows in sight exist: each is drawn when it scrolls in
/// and removed when it scrolls out, so what a row shows must be kept outside it.
///
///     auto& list = view.add<TableView>({.width = 360, .height = 400});
///     for (const SongRecord& song : songs) {
///         list.insertRow({.rowHeight = 72,
///                         .onRender = [&song](TableRow& row) { row.add<SongRow>(song); },
///                         .onSelect = [this, &song](TableRow&) { preview(song); }});
///     }
class TableView : public Scroller {
public:
    using RowAction = std::function<void(TableRow&)>;

    struct Options {
        double left = 0;
        double top = 0;
        double width = 0;
        double height = 0;
        /// Without one, what lies behind the view shows through.
        std::optional<Color> backgroundColor;
        bool isBounceEnabled = true;
        /// Empty room below the last row.
        double bottomPadding = 0;
        /// Draws each row that has no `onRender` of its own.
        RowAction onRowRender;
        /// Once for a click on a row that has no `onSelect` of its own, though the click brings
        /// both a release and a tap. Not for a click that something inside the row claims.
        RowAction onRowSelect;
        std::function<void(TableRow&, RowPhase)> onRowTouch;
    };

    struct Row {
        double rowHeight = 40;
        RowColor rowColor;
        /// Of a line along the bottom edge.
        std::optional<Color> lineColor;
        /// A header: it stays at the top while the rows after it scroll, and cannot be pressed.
        bool isCategory = false;
        RowAction onRender;
        RowAction onSelect;
    };

    explicit TableView(const Options& options);

    /// Appends a row, and draws it at once if it is in sight.
    void insertRow(Row row);
    /// The rows are gone at once, and later ones have lower indexes. On screen they slide out to
    /// the left in the given time, after which the gap closes.
    void deleteRows(std::vector<std::size_t> indexes, Milliseconds slideTime = 300ms);
    /// Also goes back to the top.
    void deleteAllRows();
    /// Draws the rows in sight anew.
    void reloadData();

    std::size_t numRows() const { return m_entries.size(); }
    /// Null for a row that is out of sight.
    TableRow* getRowAtIndex(std::size_t index) const;
    /// The rows in sight, from the top.
    std::vector<TableRow*> drawnRows() const;
    /// Brings that row to the top, or as near as the end of the list allows.
    void scrollToIndex(std::size_t index, ScrollOptions options = {});

private:
    struct Entry {
        Row row;
        double top = 0;
        /// The header at or above this row.
        std::optional<std::size_t> category;

        double bottom() const { return top + row.rowHeight; }
    };

    struct Press {
        Handle<TableRow> row;
        bool hasStrayed = false;
    };

    double contentLength() const override;
    void contentMoved() override;
    void pressChanged(const TouchEvent& event) override;
    void pressCancelled() override;

    void append(Row row);
    std::size_t indexAt(double contentY) const;
    void drawRow(std::size_t index);
    void removeDrawnRows();
    void pinCategory(std::size_t index);
    void slideOut(TableRow& row, Milliseconds time);

    void beginPress(const TouchEvent& event);
    void movePress(const TouchEvent& event);
    void endPress(const TouchEvent& event);
    bool onRowTap(TableRow& row);
    void report(TableRow& row, RowPhase phase) const;
    void select(TableRow& row) const;

    Options m_options;
    std::vector<Entry> m_entries;
    std::map<std::size_t, Handle<TableRow>> m_drawn;
    Press m_press;
    /// The row just released, which the tap that follows selects unless a child claims that tap.
    Handle<TableRow> m_awaitingTap;
};

} // namespace virelle
