/*
 * Draws one slot and reports touches on it, without changing the chord list itself. The
 * constructor decides for good whether the slot is filled, with a label and a remove button, or
 * empty, with a plus; a slot whose chord changes has to be built anew. The handles of the parts it
 * lacks stay empty, so the setters check them first.
 */
#include "screens/chords/slots/ChordSlot.h"

#include "core/Device.h"
#include "music/chords/ChordsData.h"
#include "ui/button/ActionZoomButton.h"

namespace virelle {

namespace {

constexpr double iconOfSlot = 0.35;
constexpr std::size_t longestSuffixInLine = 2;

Sprite::Options face(const char* name) {
    return {.name = name, .height = ChordSlot::size()};
}

} // namespace

ChordSlot::ChordSlot(const std::optional<ChordRecord>& chord) : Button(0ms) {
    addDisplayStates(
        {{"active", face("btn_chord_inactive.png")}, {"normal", face("btn_chord_nomal.png")}});
    if (chord) {
        addLabel(*chord);
        addRemoveButton();
    } else {
        m_addImage = add<Sprite>({.name = "btn_chord_add.png", .height = iconOfSlot * size()});
    }
    // Comes last, because it colours the label or the plus, which must exist by then.
    setActive(false);
}

double ChordSlot::size() {
    return 77 * deviceScale;
}

void ChordSlot::setActive(bool isActive) {
    setDisplayState(isActive ? "active" : "normal");
    if (m_label)
        m_label->color = isActive ? Color::black() : Color::white();
    if (m_addImage)
        m_addImage->tint = isActive ? Color::grey(0.25) : Color::white();
}

void ChordSlot::setRemovable(bool isRemovable) {
    if (m_btnRemove)
        m_btnRemove->isVisible = isRemovable;
}

bool ChordSlot::perform(const TouchEvent&) {
    performAction.emit();
    return true;
}

void ChordSlot::addLabel(const ChordRecord& chord) {
    // Up to two bytes of suffix stay beside the root: "m7" gives "Cm7" at size 25, while "maj7"
    // goes to a second line at size 22. A character outside ASCII takes more than one byte.
    const bool isOneLine = chord.shortName.size() <= longestSuffixInLine;
    m_label = add<Text>(
        {.text = chordsData::root().at(chord.rootIndex) + (isOneLine ? "" : "\n") + chord.shortName,
         .font = Font::SystemBold,
         .fontSize = (isOneLine ? 25 : 22) * deviceScale,
         .align = TextAlign::Center,
         .maxWidth = 0.86 * size()});
}

void ChordSlot::addRemoveButton() {
    auto& button = add<ActionZoomButton>({.sprite = "btn_chords_remove.png",
                                          .width = iconOfSlot * size(),
                                          .x = size() / 2,
                                          .y = -size() / 2});
    // Only passes the touch on; the owner knows the slot's index.
    button.performAction.connect(*this, [this] { removeChord.emit(); });
    m_btnRemove = button;
}

} // namespace virelle
