#pragma once

#include "engine/display/Group.h"

namespace virelle {

class ApplicationSettings;
class PopupStack;
class StringFan;

/// The editor of the play area: over a dimmed screen, a handle drags the fan's far corner. A touch
/// beside it, or the back key, stores the place and removes the editor. It belongs in the bow's
/// layer.
class SettingStringArea : public Group {
public:
    SettingStringArea(StringFan& fan, ApplicationSettings& settings, PopupStack& popups);

    Signal<> closeMenu;

    /// The nearest point that the handle may take, in the coordinates of its layer.
    static Point withinReach(Point point);

private:
    void onHandleTouch(const TouchEvent& event);
    void close();

    StringFan& m_fan;
    ApplicationSettings& m_settings;
    DisplayObject& m_dimmer;
    DisplayObject& m_handle;
};

} // namespace virelle
