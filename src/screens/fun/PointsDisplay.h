#pragma once

#include "engine/display/Group.h"
#include "engine/time/Transitions.h"
#include "ui/text/BitmapFont.h"

namespace virelle {

class BitmapText;

/// The points that float up from each scored note. It belongs in a layer that is not mirrored.
class PointsDisplay : public Group {
public:
    PointsDisplay();

    /// Starts a new text at a point of the screen.
    void show(int points, Point position);
    /// These two act on the newest text, while it lasts.
    void setPoints(int points);
    void restartFade();

private:
    BitmapFont m_font;
    Handle<BitmapText> m_newest;
    Transition m_fadeOut;
};

} // namespace virelle
