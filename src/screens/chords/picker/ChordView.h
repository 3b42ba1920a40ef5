#pragma once

#include "engine/display/Group.h"
#include "music/ChordRecord.h"

namespace virelle {

class Rectangle;
class Text;
class Widget;

/// The fingering diagram of one voicing: four strings across seven semitones, centred on its
/// origin. A voicing high on the neck moves that window up. It is made inactive, in grey.
class ChordView : public Group {
public:
    static constexpr int maxRow = 7;

    explicit ChordView(const ChordNotes& notes);

    /// The room to give a diagram.
    static double sizeW();
    static double sizeH();

    void setState(bool isActive);
    bool isActive() const { return m_isActive; }
    /// Colours the diagram anew by its state.
    void toggle() { setState(m_isActive); }

private:
    void addGrid(int shift);
    void addFretNumbers(int shift);
    void addFinger(double stringX, int row);
    void addMarkAbove(double stringX, const std::string& mark);

    std::vector<Rectangle*> m_lines;
    std::vector<Text*> m_texts;
    std::vector<Widget*> m_markers;
    bool m_isActive = false;
};

} // namespace virelle
