#pragma once

#include "engine/base/Callback.h"
#include "engine/display/Group.h"
#include "screens/instrument/BowStroke.h"
#include "screens/instrument/StringLine.h"

namespace virelle {

class Text;

/// A note on its string: a named head that grows on its way down, and for a long note a tail.
class MusicNote : public Group {
public:
    struct Options {
        std::size_t string = 0;
        StringLine line;
        /// The width of the head when it reaches the check point.
        double fullWidth = 0;
        /// Along the string; 0 for a note without a tail.
        double tailLength = 0;
        BowDirection direction = BowDirection::Forward;
    };

    explicit MusicNote(const Options& options);

    /// Puts the start of the note that far up its string. Past the check point the head stays, and
    /// the tail slides on into it.
    void place(double lead);
    /// `isMirrored` says that the note lies in a mirrored layer.
    void setLabel(const std::string& name, bool isMirrored);

    /// Lights the note and sends ripples out from it.
    void start();
    /// Ends the ripples, fades the note and removes it.
    void finish();
    /// Fades the ripples alone.
    void onEnded(Action done);

private:
    void placeTail(double lead, double thickness);
    void addRipple();
    void spreadRipples();

    Options m_options;
    DisplayObject* m_tail;
    Group& m_head;
    DisplayObject& m_highlight;
    Text* m_label = nullptr;
    Group* m_ripples = nullptr;
    Scope m_rippling;
};

} // namespace virelle
