#pragma once

#include "engine/display/Group.h"

namespace virelle {

class ActionZoomButton;
class ZoomSlider;
struct Services;

/// The panel that zooms the fingerboard. It is open, and on the stack of popups, from the moment
/// that it is made, and removes itself when it closes.
class PlayNoteZoomSetting : public Group {
public:
    explicit PlayNoteZoomSetting(Services& services);

    /// At every move of the slider, with a ratio between -1 and 1.
    Signal<double> zoomSetting;
    Signal<> closeMenu;

    /// Stores the slider's ratio, and closes.
    void hide();
    /// Closes without storing it, as the back key does.
    void cleanUp();

private:
    void addButtons();
    ActionZoomButton& addButton(const std::string& label, double right);

    Services& m_services;
    ZoomSlider* m_slider = nullptr;
};

} // namespace virelle
