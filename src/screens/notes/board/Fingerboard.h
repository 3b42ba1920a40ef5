#pragma once

#include "core/settings/SettingValues.h"
#include "screens/instrument/ViolinButton.h"
#include "screens/notes/board/BoardLayout.h"
#include "screens/notes/board/ScaleTable.h"

#include <set>

namespace virelle {

class ActionZoomButton;
class LayoutProfile;

/// The instrument of the play-with-notes mode: four strings of note buttons over fret bands, and
/// the key button. Only the notes of the key are shown, but the hidden ones sound too.
class Fingerboard : public Group {
public:
    Fingerboard(LayoutProfile& profile, const SettingValues& settings, SoundManager& sound);

    /// Of any note button.
    Signal<ButtonEvent> touchInButton;
    Signal<ButtonEvent> touchOutButton;
    /// The key button was pressed.
    Signal<> selectKeySignature;
    /// The buttons have moved, or have been mirrored.
    Signal<> laidOut;

    const NoteGrid& grid() const { return m_grid; }
    ViolinButton& button(Cell cell) const { return *m_notes.at(cell); }
    double buttonSize() const { return m_layout.buttonSize; }
    bool isMirrored() const { return xScale < 0; }
    /// In front of the buttons, and in their space.
    Group& marksLayer() const { return *m_marks; }

    /// From -1, with the most columns, to 1.
    void zoomSetting(double ratio);
    /// Follows the settings' hand and position of the strings.
    void reconfigPosition();
    /// Follows the settings' instrument and note names.
    void relabel();

    const NoteScales& key() const { return m_key; }
    void updateScale(const NoteScales& key);
    /// Shows a button although the key lacks its note.
    void setRevealed(Cell cell, bool isRevealed);
    void changeNoteChannel(int channel);
    /// Ends the notes that fingers still hold.
    void endNotes();

private:
    void addStringsAndBands();
    void addKeyButton();
    void addNoteButtons(SoundManager& sound);
    void placeStringsAndBands();
    void placeButtons();
    void applyScaleFilter(Cell cell);

    LayoutProfile& m_profile;
    const SettingValues& m_settings;
    NoteGrid m_grid;
    NoteScales m_key;
    ScaleTable m_scaledTable;
    BoardLayout m_layout;
    std::set<Cell> m_revealed;
    PlayingNotes m_playingNotes;

    /// All that moves up and down with the strings.
    Group* m_board = nullptr;
    std::vector<DisplayObject*> m_strings;
    std::vector<DisplayObject*> m_bands;
    ActionZoomButton* m_keyButton = nullptr;
    std::map<Cell, ViolinButton*> m_notes;
    Group* m_marks = nullptr;
};

} // namespace virelle
