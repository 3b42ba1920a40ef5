/*
 * Turns a chord's stops into points on the screen and keeps two things there: labelled markers,
 * rebuilt from scratch by relabel(), and one glow, moved and stretched by placeHighlight(). Both
 * ask placeOfStop() for their point, so the glow starts right at its string's marker. A new chord
 * changes both, a new active string moves just the glow, and a change of settings needs just
 * relabel(), as no setting enters the glow's geometry.
 */
#include "screens/chords/ChordMarkers.h"

#include "core/Device.h"
#include "core/settings/SettingValues.h"
#include "engine/display/Text.h"
#include "music/Tuning.h"
#include "music/ViolinNotes.h"
#include "music/chords/Voicings.h"
#include "ui/sprite/Sprite.h"

#include <cmath>

namespace virelle {

namespace {

// In shares of a string's line, which starts in the pegbox: the stops lie evenly from the nut to
// the end of the fingerboard.
constexpr double nutPlace = 0.175;
constexpr double highestStopPlace = 1.02;

// In design units: the markers grow as the strings fan out towards the bridge.
constexpr double markerAtNut = 24;
constexpr double markerAtHighestStop = 46;

constexpr double labelOfMarker = 0.6;
constexpr double glowThickness = 1.5;

// Spreads a value evenly over the stops: stop 0 gives `atNut`, highestChordStop gives
// `atHighestStop`, and a stop halfway gives a marker size of 35, between 24 and 46.
double byStop(int stop, double atNut, double atHighestStop) {
    return std::lerp(atNut, atHighestStop, static_cast<double>(stop) / highestChordStop);
}

} // namespace

ChordMarkers::ChordMarkers(const StringLines& strings, double stringWidth,
                           const SettingValues& settings)
    : m_strings(strings), m_stringWidth(stringWidth), m_settings(settings),
      m_highlight(add<Sprite>({.name = "strings_active.png", .width = stringWidth, .anchorX = 1})),
      m_markers(add<Group>()) {
    m_highlight.yScale *= glowThickness;
    placeHighlight();
}

void ChordMarkers::showChord(const ChordNotes& notes) {
    m_notes = notes;
    relabel();
    placeHighlight();
}

void ChordMarkers::setStringActive(std::size_t string) {
    m_stringActive = string;
    placeHighlight();
}

void ChordMarkers::relabel() {
    m_markers.removeAllChildren();
    for (std::size_t string = 0; string < m_strings.size(); ++string) {
        if (const auto place = placeOfStop(string))
            addMarker(string, *place);
    }
}

// Empty for a string that is not played and for a stop beyond highestChordStop, so neither gets a
// marker. An open string, stop 0, does have a place, at 0.175 of its line.
std::optional<Point> ChordMarkers::placeOfStop(std::size_t string) const {
    const auto& stop = m_notes[string];
    if (!stop || *stop > highestChordStop)
        return std::nullopt;
    const auto& [start, target] = m_strings[string];
    return start + (target - start) * byStop(*stop, nutPlace, highestStopPlace);
}

void ChordMarkers::addMarker(std::size_t string, Point place) {
    const int stop = *m_notes[string];
    const double size = byStop(stop, markerAtNut, markerAtHighestStop) * deviceScale;
    const auto names = ViolinNotes(m_settings.noteNamingIndex).getChordList();
    const int pitch = stoppedPitch(m_settings.instrument, string, stop);

    auto& marker = m_markers.add<Group>();
    marker.setPosition(place);
    // The layer is mirrored for the left hand; the name must not be.
    marker.xScale = m_settings.handOption == Hand::Left ? -1 : 1;
    marker.add<Sprite>({.name = "note_chords.png", .width = size});
    // The remainder drops the octave: with twelve names, pitch 69 takes names[9].
    marker.add<Text>({.text = names[pitch % names.size()],
                      .font = Font::SystemBold,
                      .fontSize = labelOfMarker * size,
                      .color = Color::black(),
                      .maxWidth = 0.85 * size});
}

void ChordMarkers::placeHighlight() {
    const StringLine& line = m_strings[m_stringActive];
    const Point from = placeOfStop(m_stringActive).value_or(line.start);
    m_highlight.setPosition(from);
    m_highlight.rotation = line.rotation();
    // Covers what is left of the string past the stop: 1000 long with a stop 300 from its start
    // leaves 700, so a sprite 1000 wide is scaled to 0.7.
    m_highlight.xScale = (m_stringWidth - (from - line.start).length()) / m_highlight.width();
}

} // namespace virelle
