/*
 * Turns touches on one fingerboard note into synthesizer notes, looks and signals. A press starts
 * a note, enters it in the map that the board's buttons share, and then settles which note of the
 * string may go on. A release resets the look, ends the note and reports it.
 */
#include "screens/instrument/ViolinButton.h"

#include "core/language/FontSet.h"
#include "engine/display/Text.h"
#include "sound/SoundManager.h"
#include "ui/sprite/Sprite.h"

namespace virelle {

namespace {

constexpr int pressVelocity = 80;
/// The share of the button's width that a long name may take.
constexpr double labelRoom = 0.7;

const char* frameOf(ViolinButton::Look look) {
    if (look == ViolinButton::Look::Normal)
        return "note_unactiver_mobile.png";
    return look == ViolinButton::Look::ActiveLong ? "note_activer_mobile.png"
                                                  : "note_activer_mobile_tap.png";
}

} // namespace

ViolinButton::ViolinButton(SoundManager& sound, PlayingNotes& playingNotes, int string)
    : m_sound(sound), m_playingNotes(playingNotes), m_string(string),
      m_face(add<Sprite>({.name = frameOf(Look::Normal)})),
      m_label(add<Text>({.font = defaultFont().bold,
                         .fontSize = 23 * deviceScale,
                         .maxWidth = labelRoom * m_face.contentWidth()})) {
    // The device is held like a violin, so the player looks along the strings.
    m_label.rotation = -90;
}

void ViolinButton::setLook(Look look) {
    m_face.setFrame(frameOf(look));
}

void ViolinButton::setEnabled(bool isEnabled) {
    // The release must come before the flag changes, because onTouchOut() does nothing on a
    // disabled button.
    if (!isEnabled && m_isSounding)
        onTouchOut();
    m_isEnabled = isEnabled;
    m_face.isVisible = isEnabled;
    resetState();
}

void ViolinButton::onTouchIn() {
    if (!m_isEnabled)
        return;
    // A second finger strikes the note anew.
    endNote();
    // The note keeps its own pitch and channel, so changing id or channel while it sounds cannot
    // misdirect its note-off.
    m_note = {.pitch = id, .channel = channel, .velocity = pressVelocity};
    m_isSounding = true;
    m_sound.playNoteOn(m_note);
    setLook(Look::ActiveShort);
    m_playingNotes[id] = *this;
    touchInButton.emit({id, m_string});
    // Comes last, so that a press which loses to a higher note still emits touchInButton before
    // touchOutButton.
    keepHighestOfString();
}

void ViolinButton::keepHighestOfString() {
    // Walks a copy, since onTouchOut() erases from the shared map. With 62 held, pressing 66 ends
    // 62, while pressing 60 ends the new note itself.
    for (const auto& [pitch, button] : PlayingNotes(m_playingNotes)) {
        if (button && button->m_string == m_string && pitch != m_note.pitch)
            (pitch < m_note.pitch ? *button : *this).onTouchOut();
    }
}

void ViolinButton::onTouchOut() {
    if (!m_isEnabled)
        return;
    resetState();
    endNote();
    touchOutButton.emit({m_note.pitch, m_string});
}

void ViolinButton::perform(const TouchEvent& event) {
    onTouchOut();
    if (m_isEnabled && !event.skipPerfrom)
        performAction.emit(event.position());
}

void ViolinButton::endNote() {
    // Clearing the flag here makes repeated calls harmless: a strike gets one note-off.
    if (!std::exchange(m_isSounding, false))
        return;
    m_sound.playNoteOff(m_note);
    m_playingNotes.erase(m_note.pitch);
}

} // namespace virelle
