#pragma once

#include "core/language/StringKey.h"
#include "engine/base/Callback.h"
#include "screens/controls/Spotlight.h"

namespace virelle {

class Ui;
class ViolinArcher;
class ViolinStage;

/// The first lesson, in two pages: a hand shows how to tilt the bow from string to string, and then
/// how to draw it. It removes itself when it is over.
class BowingTutorial : public Spotlight {
public:
    BowingTutorial(Ui& ui, ViolinStage& stage, DisplayObject& checkPoints);

    Signal<> finished;

private:
    /// Where the hand holds the bow, seen from the holder.
    struct Grip {
        double radius = 0;
        double angle = 0;
    };

    void showPage(StringKey description, StringKey button, Action onButton);
    void showCrossing();
    void showStrokes();
    void finish();
    /// Moves the hand in so many equal steps, then back again, and so on without end.
    void swing(Grip step, int stepCount, int movesMade, Milliseconds delay);
    void moveHand(Grip grip, TouchPhase phase = TouchPhase::Moved);
    void showArrow(const std::string& sprite, Grip place);

    Ui& m_ui;
    ViolinArcher& m_bow;
    Group* m_pointers = nullptr;
    DisplayObject* m_hand = nullptr;
    Handle<DisplayObject> m_arrow;
    Handle<Group> m_page;
    Grip m_grip;
    Scope m_motion;
};

} // namespace virelle
