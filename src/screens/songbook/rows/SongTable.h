#pragma once

#include "engine/base/Owner.h"
#include "engine/base/Time.h"
#include "music/Instrument.h"
#include "screens/songbook/model/SongbookRow.h"

#include <vector>

namespace virelle {

class DisplayObject;
class InstrumentButtons;
class RowActions;
class RowCard;
class SongRow;
class TableRow;
class TableView;

/// Shows songbook rows in a table view, and keeps the one that is selected. Selecting a row
/// previews it; a second touch stops the preview of a file, but not that of a catalogue song.
class SongTable : private Owner {
public:
    struct Options {
        /// A header stays at the top while its group scrolls.
        bool pinsHeaders = false;
        /// LISTEN does what a touch on its row does; otherwise it is only a sign.
        bool listenButtonActs = false;
    };

    SongTable(TableView& view, RowActions& actions) : SongTable(view, actions, Options{}) {}
    SongTable(TableView& view, RowActions& actions, Options options);

    TableView& view() const { return m_view; }

    /// Goes back to the top. The selection stays with its song, wherever that is listed now.
    void setRows(std::vector<SongbookRow> rows);
    /// The same, with nothing selected.
    void replaceRows(std::vector<SongbookRow> rows);
    std::optional<std::size_t> find(const std::string& songId) const;

    /// Selects and previews the row afresh, if it holds a song.
    void select(std::size_t index);
    /// The first song among the top four rows.
    void selectFirstRow();
    /// Previews the selected row again, and says whether there is one.
    bool selectAgain();
    bool hasCatalogueSongSelected() const;
    /// Plays the row's song, unless its instrument buttons are sliding back.
    void onPressButtonPlay(const TableRow& row);

    /// Those of the selected row; null while it has none or is out of sight.
    InstrumentButtons* instrumentButtons() const;

private:
    /// How the selected row looks, if it is that of a file.
    enum class FileState { Resting, Active, Listening };

    void draw(TableRow& row);
    void drawSong(TableRow& row, const SongRecord& song);
    void drawFile(TableRow& row, const SongbookRow& file);
    void paintSelection();
    void showInstrumentButtons(Milliseconds time);

    void onRowTouch(const TableRow& row);
    void moveSelection(std::size_t index);
    void previewSong(std::optional<Instrument> instrument);
    void setFileState(FileState state);
    void removeRow(const SongRecord& entry);

    std::optional<std::size_t> placeOf(const SongbookRow& sought) const;
    RowCard* selectedCard() const;

    TableView& m_view;
    RowActions& m_actions;
    Options m_options;
    /// A faint violin, so that a short list does not leave the page bare.
    DisplayObject& m_watermark;
    std::vector<SongbookRow> m_rows;
    std::optional<std::size_t> m_selected;
    /// The part of the selected song that was previewed last.
    std::optional<Instrument> m_markedPart;
    FileState m_fileState = FileState::Resting;
};

} // namespace virelle
