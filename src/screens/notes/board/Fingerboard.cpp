/*
 * Builds the playable board and keeps its buttons' places, pitches and visibility in line with
 * zoom, hand, instrument and key. A zoom fetches a new layout from the profile, places strings and
 * bands, and then goes through reconfigPosition() to the buttons. Layouts are always right-handed;
 * the left hand is served by flipping the whole board. A button shows only if its pitch is wanted
 * and its column fits, so a change to either runs the filter again.
 */
#include "screens/notes/board/Fingerboard.h"

#include "core/Device.h"
#include "core/Utilities.h"
#include "music/ViolinNotes.h"
#include "screens/notes/board/LayoutProfile.h"
#include "ui/button/ActionZoomButton.h"
#include "ui/layout/Align.h"

namespace virelle {

Fingerboard::Fingerboard(LayoutProfile& profile, const SettingValues& settings, SoundManager& sound)
    : m_profile(profile), m_settings(settings), m_grid(settings.instrument),
      m_key(settings.noteScales), m_scaledTable(m_key) {
    auto& behind = add<Group>();
    m_board = &add<Group>();
    profile.addBackdrop(behind, *m_board);
    addStringsAndBands();
    addKeyButton();
    addNoteButtons(sound);
    // Added after the buttons, so that the marks lie over them.
    m_marks = &m_board->add<Group>();

    // Both calls need the finished children: the first places them, the second gives the buttons
    // their pitches, names and key.
    zoomSetting(settings.zoomPlayNote.value_or(0));
    relabel();
}

void Fingerboard::addStringsAndBands() {
    for (std::size_t i = 0; i < BoardLayout::bandCount; ++i) {
        m_bands.push_back(&m_board->add<Sprite>({.name = "fret_mobile.png"}));
        // Only every other band is drawn, which makes the semitones alternate; the hidden ones are
        // still laid out, as buttons take their x from them.
        m_bands.back()->isVisible = i % 2 == 0;
    }
    const double width = screenBounds().width();
    for (int i = 0; i < NoteGrid::stringCount; ++i) {
        m_strings.push_back(
            &m_board->add<Sprite>({.name = "strings_fake.png", .width = width, .x = width / 2}));
        m_strings.back()->alpha = 0.6;
    }
}

void Fingerboard::addKeyButton() {
    m_keyButton = &m_board->add<ActionZoomButton>({.sprite = "key_signature_btn.png"});
    auto& title = m_keyButton->setText({.font = Font::SystemBold, .fontSize = 20 * deviceScale});
    title.rotation = -90;
    m_keyButton->performAction.connect(*this, [this] { selectKeySignature.emit(); });
}

void Fingerboard::addNoteButtons(SoundManager& sound) {
    for (const Cell cell : NoteGrid::cells()) {
        auto& note = m_board->add<ViolinButton>(sound, m_playingNotes, cell.string);
        note.isHitTestable = true;
        note.touchInButton.connect(*this, [this](ButtonEvent event) { touchInButton.emit(event); });
        note.touchOutButton.connect(*this,
                                    [this](ButtonEvent event) { touchOutButton.emit(event); });
        m_notes[cell] = &note;
    }
}

void Fingerboard::zoomSetting(double ratio) {
    m_layout = m_profile.zoom(ratio);
    placeStringsAndBands();
    reconfigPosition();
}

void Fingerboard::placeStringsAndBands() {
    for (std::size_t i = 0; i < m_strings.size(); ++i) {
        m_strings[i]->y = m_layout.strings[i].y;
        m_strings[i]->yScale = m_layout.strings[i].thickness / m_strings[i]->width();
    }
    for (std::size_t i = 0; i < m_bands.size(); ++i) {
        m_bands[i]->setPosition(m_layout.bands[i].center);
        m_bands[i]->scaleToSize(m_layout.bands[i].size);
    }
}

void Fingerboard::reconfigPosition() {
    const bool isLeftHanded = m_settings.handOption == Hand::Left;
    xScale = isLeftHanded ? -1 : 1;
    x = isLeftHanded ? screenBounds().width() : 0;
    m_profile.setMirrored(isLeftHanded);
    m_board->y = m_profile.boardOffset(m_settings, m_layout);
    placeButtons();
    // Emitted last, so listeners find the buttons in their new places.
    laidOut.emit();
}

void Fingerboard::placeButtons() {
    // A second flip turns the mirror image of a label into a readable one.
    const double flip = xScale;
    m_keyButton->xScale = m_layout.keyScale.x;
    m_keyButton->yScale = m_layout.keyScale.y * flip;
    m_keyButton->updateScale();
    m_keyButton->setPosition(m_layout.keyPosition);
    // Moves the button so that the chosen point of its width lies on keyPosition. An anchor of 0
    // shifts it right by half its width, 1 shifts it left by half, and 0.5 leaves it.
    m_keyButton->x += (0.5 - m_layout.keyAnchorX) * m_keyButton->boundsInParent().width();

    for (const auto& [cell, note] : m_notes) {
        // Bands count from the right but columns from the left. With ten columns on screen, column
        // 0 takes band 9 and column 9 takes band 0; with eight, column 8 gets -1 and is parked off
        // screen.
        const int band = m_layout.numNoteCols() - 1 - cell.column;
        const double parkingPlace = -screenBounds().width();
        note->x =
            band < 0 ? parkingPlace : m_layout.bands.at(static_cast<std::size_t>(band)).center.x;
        note->y = m_layout.strings.at(static_cast<std::size_t>(cell.string)).y;
        note->scaleToWidth(m_layout.buttonSize);
        note->yScale *= flip;
        applyScaleFilter(cell);
    }
}

// The instrument decides the pitches, so the grid is rebuilt before ids and names are set. The key
// comes last, because the filter asks the new grid which pitches it holds.
void Fingerboard::relabel() {
    m_grid = NoteGrid(m_settings.instrument);
    const ViolinNotes names(m_settings.noteNamingIndex);
    for (const auto& [cell, note] : m_notes) {
        note->id = m_grid.pitchAt(cell);
        note->label().setText(names.nameOf(note->id));
    }
    updateScale(m_key);
}

void Fingerboard::updateScale(const NoteScales& key) {
    m_key = key;
    m_scaledTable = ScaleTable(key);
    m_keyButton->text()->setText(
        m_scaledTable.hasKeyNote() ? key.chordType + " " + getStandardText(key.scaleType) : "None");
    for (const auto& [cell, note] : m_notes)
        applyScaleFilter(cell);
}

// Lets a cell show although its pitch lies outside the key; taking it back leaves the key alone to
// decide.
void Fingerboard::setRevealed(Cell cell, bool isRevealed) {
    if (isRevealed)
        m_revealed.insert(cell);
    else
        m_revealed.erase(cell);
    applyScaleFilter(cell);
}

void Fingerboard::applyScaleFilter(Cell cell) {
    const bool isWanted = m_scaledTable.contains(m_grid.pitchAt(cell)) || m_revealed.contains(cell);
    // The column test applies to revealed cells too, so a cell that the zoom has pushed off the
    // board stays hidden.
    button(cell).isVisible = isWanted && cell.column < m_layout.numNoteCols();
}

void Fingerboard::changeNoteChannel(int channel) {
    // Reaches the next press only; a note that sounds ends on the channel it began on.
    for (const auto& [cell, note] : m_notes)
        note->channel = channel;
}

void Fingerboard::endNotes() {
    // Calls endNote() directly, so the notes stop without touchOutButton being emitted and a guide
    // does not take this for lifted fingers.
    for (const auto& [cell, note] : m_notes)
        note->endNote();
}

} // namespace virelle
