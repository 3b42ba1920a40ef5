/*
 * Turns the guide's signals into marks on the board. A right press reaches `accept` first, while
 * `m_next` is still the played note, and then `focusNote` with the following one. The release
 * comes later and clears what the press left on its button. `realign` places badge and rings again
 * whenever the buttons move.
 */
#include "screens/notes/guide/GuideMarks.h"

#include "engine/Runtime.h"
#include "engine/display/Text.h"
#include "engine/time/Transitions.h"
#include "screens/controls/CircleProgress.h"
#include "screens/notes/board/Fingerboard.h"
#include "screens/notes/guide/RepeatBadge.h"

namespace virelle {

namespace {

/// The blink that tells a repeated note from a held one.
constexpr Milliseconds relightDelay = 100ms;
// In buttons.
constexpr double badgeRise = 0.55;
constexpr double ringDiameter = 1.45;

double angleOf(DeviceOrientation side) {
    return side == DeviceOrientation::LandscapeLeft ? 180 : 0;
}

} // namespace

GuideMarks::GuideMarks(Fingerboard& board, NotesRhythm3& guide)
    : m_board(board), m_angle(angleOf(runtime().deviceOrientation())) {
    guide.nextNoteChanged.connect(*this, [this, &guide] { focusNote(guide.nextNote()); });
    guide.noteAccepted.connect(*this, [this](const GuidedNote& note) { accept(note); });
    board.touchOutButton.connect(*this, [this](ButtonEvent event) { release(event); });
    board.laidOut.connect(*this, [this] { realign(); });
    runtime().orientation.connect(*this, [this](DeviceOrientation side) { orientation(side); });
    // The guide chose its first note in its own constructor, before anything could listen, so that
    // note is fetched here.
    focusNote(guide.nextNote());
}

// Only the badge turns at once. Rings already shown keep their angle, and later ones take the new
// one.
void GuideMarks::orientation(DeviceOrientation side) {
    m_angle = angleOf(side);
    if (m_badgePivot)
        transitions().to(*m_badgePivot,
                         {.rotation = m_angle, .time = 600ms, .easing = Easing::OutElastic});
}

void GuideMarks::willBeRemoved() {
    // Goes through all cells, because a button still held, or one with a cyan name, need not be
    // the next note's.
    for (const Cell cell : NoteGrid::cells()) {
        m_board.setRevealed(cell, false);
        m_board.button(cell).label().color = Color::white();
    }
    if (m_next)
        m_board.button(m_next->cell).resetState();
}

void GuideMarks::focusNote(const std::optional<GuidedNote>& note) {
    // A relight still pending belongs to the previous note, and `light` must not run once `m_next`
    // is empty.
    m_relight.cancel();
    m_next = note;
    if (!m_next)
        return;
    light();
    // This button may still have the cyan name from when it was the note after next.
    m_board.button(m_next->cell).label().color = Color::white();
    // A repeated note has its badge instead; cyan would be lost on the lit button.
    if (m_next->afterNext && m_next->afterNext != m_next->cell)
        m_board.button(*m_next->afterNext).label().color = afterNextColor;
    showBadge();
}

void GuideMarks::light() {
    using Look = ViolinButton::Look;
    m_board.setRevealed(m_next->cell, true);
    m_board.button(m_next->cell).setLook(m_next->isLong() ? Look::ActiveLong : Look::ActiveShort);
}

/// A run of equal notes counts down to 1; a note that stands alone has no badge.
void GuideMarks::showBadge() {
    if (!m_badgePivot && m_next->repeatCount > 1) {
        // The pivot sits at the button's centre and the badge above it, so turning the pivot
        // carries the badge round to the button's other side.
        m_badgePivot = add<Group>();
        m_badgePivot->rotation = m_angle;
        m_badge = m_badgePivot->add<RepeatBadge>();
        realign();
    }
    if (m_badge)
        m_badge->setCount(m_next->repeatCount);
}

void GuideMarks::accept(const GuidedNote& note) {
    // At 1 the run is over. Until then the badge stays where it is, as the next note has the same
    // button.
    if (m_badgePivot && note.repeatCount == 1)
        m_badgePivot->removeSelf();
    if (!note.isLong())
        return;
    // The same button may still have a ring from an earlier note, and the map holds one per cell.
    removeRing(note.cell);
    auto& ring =
        add<CircleProgress>({.imageFull = "ellipse_full.png", .imageEmpty = "ellipse_empty.png"});
    ring.rotation = m_angle;
    ring.toBack();
    ring.fill(1, {.time = note.duration});
    m_rings[note.cell] = ring;
    realign();
}

void GuideMarks::release(ButtonEvent event) {
    const auto cell = m_board.grid().getNotePosition(event.id, event.string);
    if (!cell)
        return;
    m_board.setRevealed(*cell, false);
    removeRing(*cell);
    // The released button is also the next one, as in a run of equal notes. It was lit at the
    // press already, so lighting it again after a delay makes the blink.
    if (m_next && m_next->cell == cell) {
        m_relight.cancel();
        m_relight = timers().after(relightDelay, *this, [this] { light(); });
    }
}

void GuideMarks::removeRing(Cell cell) {
    // `extract` gives an empty node for a cell without a ring, so callers need not check first.
    if (const auto ring = m_rings.extract(cell))
        ring.mapped()->removeSelf();
}

void GuideMarks::realign() {
    for (const auto& [cell, ring] : m_rings) {
        ring->setPosition(m_board.button(cell).position());
        ring->scaleToWidth(ringDiameter * m_board.buttonSize());
    }
    if (m_badgePivot) {
        // A badge outlives a press only if its count was above 1, so there is a next note whenever
        // there is a badge.
        m_badgePivot->setPosition(m_board.button(m_next->cell).position());
        m_badge->y = -badgeRise * m_board.buttonSize();
        m_badge->setMirrored(m_board.isMirrored());
    }
}

} // namespace virelle
