/*
 * Lays out one diagram per voicing in a scrolling grid and turns short touches into a choice. The
 * choice is stored only in the diagrams' own active state: `chordSelect` writes it, and `chosen`
 * searches for it. Replacing the diagrams therefore drops the choice too, which is why `list`
 * signals a change as well. Both drawing and scrolling take their positions from `placeOf`.
 */
#include "screens/chords/picker/VoicingGrid.h"

#include "core/Device.h"
#include "screens/chords/picker/ChordView.h"

#include <algorithm>
#include <cmath>

namespace virelle {

namespace {

// In design units.
constexpr Point margin{10, 5};
constexpr double bottomMargin = 20;
// A touch that moves this far along either axis counts as a drag and chooses nothing.
constexpr double tapTolerance = 5;

// In shares of a diagram's size.
constexpr double leastColumnWidth = 1.2;
constexpr double rowHeight = 1.15;

constexpr Milliseconds scrollTime = 300ms;

} // namespace

VoicingGrid::VoicingGrid(const Bounds& frame)
    : ScrollView({.left = frame.left,
                  .top = frame.top,
                  .width = frame.width(),
                  .height = frame.height(),
                  .endPadding = bottomMargin * deviceScale}) {
    touched.connect(*this, [this](const TouchEvent& event) { chooseIfTapped(event); });
}

double VoicingGrid::narrowest() {
    return leastColumnWidth * ChordView::sizeW();
}

void VoicingGrid::list(const std::vector<ChordNotes>& voicings) {
    // The raw pointers are dropped before the diagrams they point to.
    m_currentChords.clear();
    content().removeAllChildren();
    for (const ChordNotes& notes : voicings) {
        auto& diagram = content().add<ChordView>(notes);
        // The size before the push is the new diagram's index.
        diagram.setPosition(placeOf(m_currentChords.size()));
        m_currentChords.push_back(&diagram);
    }
    scrollTo(0, {.time = contentPosition() == 0 ? 0ms : scrollTime});
    choiceChanged.emit();
}

void VoicingGrid::chordSelect(std::size_t index) {
    // Going through all diagrams switches the former choice off in the same pass, which keeps at
    // most one active.
    for (std::size_t i = 0; i < m_currentChords.size(); ++i)
        m_currentChords[i]->setState(i == index);
    choiceChanged.emit();
}

std::optional<std::size_t> VoicingGrid::chosen() const {
    const auto active = std::ranges::find_if(m_currentChords, &ChordView::isActive);
    if (active == m_currentChords.end())
        return std::nullopt;
    return active - m_currentChords.begin();
}

void VoicingGrid::revealChosen() {
    // The distance from the first row puts the chosen row where the first one stands unscrolled.
    // With rows 230 high, a diagram in the third row gives -460.
    if (const auto index = chosen())
        scrollTo(placeOf(0).y - placeOf(*index).y, {.time = scrollTime});
}

Point VoicingGrid::placeOf(std::size_t index) const {
    // At least one column, so that a grid narrower than a column does not divide by zero. A width
    // of 1000 and diagrams 300 wide give floor(1000 / 360) = 2 columns and a gap of 400 / 3; index
    // 5 then falls in row 2, column 1, both counted from 0.
    const double perRow = std::max(1.0, std::floor(width() / narrowest()));
    const double gap = (width() - perRow * ChordView::sizeW()) / (perRow + 1);
    const double row = std::floor(static_cast<double>(index) / perRow);
    const double column = static_cast<double>(index) - row * perRow;
    return margin * deviceScale + Point{(column + 0.5) * (ChordView::sizeW() + gap),
                                        (row + 0.5) * rowHeight * ChordView::sizeH()};
}

void VoicingGrid::chooseIfTapped(const TouchEvent& event) {
    const Point travel = event.position() - event.start();
    // The larger of the two axes counts: at a scale of 1, a travel of (4, -3) strays by 4 and is
    // still a tap.
    const double strayed = std::max(std::abs(travel.x), std::abs(travel.y));
    if (event.phase != TouchPhase::Ended || strayed >= tapTolerance * deviceScale)
        return;
    for (std::size_t i = 0; i < m_currentChords.size(); ++i) {
        if (m_currentChords[i]->contentBounds().contains(event.position()))
            chordSelect(i);
    }
}

} // namespace virelle
