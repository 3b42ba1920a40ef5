#pragma once

#include "music/ChordRecord.h"
#include "music/Instrument.h"
#include "ui/popup/Popup.h"

#include <string_view>

namespace virelle {

class ActionZoomButton;
class ErrorGuard;
class NameList;
class VoicingGrid;

/// The chord picker: a root, a type and one of that chord's fingerings. It keeps its choice from
/// one showing to the next. It neither dims nor blocks the screen, so that the slot bar above it
/// can be used meanwhile.
class ChordsPopup : public Popup {
public:
    /// What confirming means: one more chord, or one in place of the active one.
    enum class Purpose { Add, Save };

    ChordsPopup(Ui& ui, ErrorGuard& guard);

    /// One of these two comes once the picker has hidden.
    Signal<const ChordRecord&, Purpose> selectChord;
    Signal<> hidePopup;

    void setAction(Purpose action);
    /// Shows how that instrument fingers the chords; the violin at first. The choice stays.
    void setInstrument(Instrument instrument);
    /// Chooses that chord at once, and scrolls it into view.
    void setSelectedChord(int rootIndex, int typeIndex, int chordIndex);
    /// Throws while the root, the type or the voicing is missing.
    ChordRecord getSelectedChord() const;

    bool onKeyEvent() override;

private:
    bool touchInputBlocker(Point) override { return false; }

    void addColumns();
    Text& addColumnTitle(const std::string& title, const Bounds& column);
    void addSeparator(const Bounds& line);
    void addConfirmButton();

    void listChords();
    void onAction();
    void guarded(std::string_view operation, const Action& action);

    ErrorGuard& m_guard;
    /// In the content's space, whose origin is the frame's centre.
    Bounds m_frame;
    double m_rowHeight;
    Handle<NameList> m_rootList;
    Handle<NameList> m_typeList;
    Handle<VoicingGrid> m_chordsList;
    Handle<Text> m_chordName;
    Handle<ActionZoomButton> m_btnConfirm;
    Handle<Widget> m_confirmMark;
    Purpose m_action = Purpose::Add;
    Instrument m_instrument = Instrument::Violin;
};

} // namespace virelle
