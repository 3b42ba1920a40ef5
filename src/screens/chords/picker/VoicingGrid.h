#pragma once

#include "engine/views/ScrollView.h"
#include "music/ChordRecord.h"

namespace virelle {

class ChordView;

/// The diagrams of a chord's voicings, in as many scrolling rows as they need. At most one is
/// chosen.
class VoicingGrid : public ScrollView {
public:
    explicit VoicingGrid(const Bounds& frame);

    /// The width that one column of diagrams takes.
    static double narrowest();

    /// Also when the choice has gone with the diagrams.
    Signal<> choiceChanged;

    /// Replaces the diagrams. None of the new ones is chosen.
    void list(const std::vector<ChordNotes>& voicings);
    /// An index without a diagram chooses none.
    void chordSelect(std::size_t index);
    std::optional<std::size_t> chosen() const;
    /// Scrolls the chosen diagram into view.
    void revealChosen();

private:
    Point placeOf(std::size_t index) const;
    void chooseIfTapped(const TouchEvent& event);

    std::vector<ChordView*> m_currentChords;
};

} // namespace virelle
