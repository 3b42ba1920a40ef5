#pragma once

#include "engine/display/Group.h"
#include "music/Instrument.h"
#include "ui/layout/Align.h"

namespace virelle {

class ActionZoomButton;
class Ui;
struct Services;

/// The corner button that shows the current instrument and opens the list to choose another.
class InstrumentPicker : public Group {
public:
    /// The list opens in `popupLayer`, which must outlive the picker.
    InstrumentPicker(Services& services, Group& popupLayer);

    /// The list has opened.
    Signal<> pauseGameplay;
    /// It has closed without a choice.
    Signal<> resumeGameplay;
    /// It has closed, and the choice is stored.
    Signal<> onInstrumentSelected;

    /// Shows the instrument of the settings.
    void setDisplayInstrument();
    /// Which instruments the current song offers; all of them by default.
    void setActive(const PerInstrument<bool>& isOffered = {true, true, true});
    void setEnabled(bool isEnabled) { isVisible = isEnabled; }
    /// Places the button, and later the list, by those edges.
    void customAlign(const Edges& edges);
    /// Into a corner: -1 is left and 1 right; 1 is top and -1 bottom.
    void reAlign(int xDirection = -1, int yDirection = 1);
    void showInstrumentPopup();

private:
    void store(Instrument instrument);

    Services& m_services;
    Group& m_popupLayer;
    ActionZoomButton& m_button;
    PerInstrument<bool> m_buttonStates{true, true, true};
    Edges m_alignParams;
};

} // namespace virelle
