#pragma once

#include "engine/display/Group.h"
#include "music/ChordRecord.h"
#include "screens/instrument/StringLine.h"

namespace virelle {

struct SettingValues;

/// A chord on the violin: a marker with the note's name wherever a string is stopped, and a glow
/// along the sounding part of the string under the bow.
class ChordMarkers : public Group {
public:
    /// A string is drawn `stringWidth` long, on past the end of its line.
    ChordMarkers(const StringLines& strings, double stringWidth, const SettingValues& settings);

    void showChord(const ChordNotes& notes);
    void setStringActive(std::size_t string);
    /// Follows a change of the instrument, the names of the notes or the hand.
    void relabel();

private:
    std::optional<Point> placeOfStop(std::size_t string) const;
    void addMarker(std::size_t string, Point place);
    void placeHighlight();

    StringLines m_strings;
    double m_stringWidth;
    const SettingValues& m_settings;
    DisplayObject& m_highlight;
    Group& m_markers;
    ChordNotes m_notes;
    std::size_t m_stringActive = 0;
};

} // namespace virelle
