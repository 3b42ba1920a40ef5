#pragma once

#include "engine/display/Group.h"
#include "screens/notes/guide/NotesRhythm3.h"

#include <map>

namespace virelle {

class CircleProgress;
enum class DeviceOrientation;
class Fingerboard;
class RepeatBadge;

/// Shows the note guide on the fingerboard: the lit button with its repeat badge, the name of the
/// note after it in cyan, and a ring that fills while a long note is held. It belongs in the
/// board's `marksLayer`, and leaves no mark when it is removed.
class GuideMarks : public Group {
public:
    static constexpr Color afterNextColor = Color::rgb(35, 232, 255);

    GuideMarks(Fingerboard& board, NotesRhythm3& guide);

    /// Keeps the badge and later rings upright when the device is turned over.
    void orientation(DeviceOrientation side);

protected:
    void willBeRemoved() override;

private:
    void focusNote(const std::optional<GuidedNote>& note);
    void light();
    void showBadge();
    void accept(const GuidedNote& note);
    void release(ButtonEvent event);
    void removeRing(Cell cell);
    void realign();

    Fingerboard& m_board;
    std::optional<GuidedNote> m_next;
    Timer m_relight;
    Handle<Group> m_badgePivot;
    Handle<RepeatBadge> m_badge;
    std::map<Cell, Handle<CircleProgress>> m_rings;
    double m_angle;
};

} // namespace virelle
