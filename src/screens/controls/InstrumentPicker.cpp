/*
 * Keeps a corner button in step with the instrument in the settings and opens a fresh
 * InstrumentPopup on each press. The popup's two signals lead to different ends: a choice is
 * stored, shown and announced through onInstrumentSelected, while a cancel emits resumeGameplay.
 * The edges last given to customAlign place both the button and the next popup.
 */
#include "screens/controls/InstrumentPicker.h"

#include "core/Core.h"
#include "core/Device.h"
#include "core/settings/ApplicationSettings.h"
#include "screens/Services.h"
#include "screens/controls/InstrumentChoice.h"
#include "screens/controls/InstrumentPopup.h"
#include "ui/button/ActionZoomButton.h"

namespace virelle {

namespace {

// In dp.
constexpr double iconSize = 30;
constexpr double cornerMargin = 8;

} // namespace

InstrumentPicker::InstrumentPicker(Services& services, Group& popupLayer)
    : m_services(services), m_popupLayer(popupLayer),
      m_button(add<ActionZoomButton>({.normal = Sprite::Options{.image = "navigation_button.png",
                                                                .height = iconSize * dp,
                                                                .color = Color::transparent()},
                                      .label = Sprite::Options{.name = instrumentLooks.violin.icon,
                                                               .height = iconSize * dp}})) {
    m_button.performAction.connect(*this, [this] { showInstrumentPopup(); });
    // Replaces the violin icon, which the button was built with just to have a label sprite.
    setDisplayInstrument();
    reAlign();
}

void InstrumentPicker::setDisplayInstrument() {
    static_cast<Sprite*>(m_button.label())
        ->setFrame(instrumentLooks[m_services.core.settings.instrument].icon);
}

void InstrumentPicker::setActive(const PerInstrument<bool>& isOffered) {
    m_buttonStates = isOffered;
}

void InstrumentPicker::customAlign(const Edges& edges) {
    // Kept for showInstrumentPopup, so that the list opens at the button's corner.
    m_alignParams = edges;
    alignInParent(m_button, edges);
}

// Any value other than 1 counts as left or bottom. One horizontal and one vertical edge are set,
// and the other two stay as Edges leaves them.
void InstrumentPicker::reAlign(int xDirection, int yDirection) {
    const Bounds screen = screenBounds();
    Edges edges;
    if (xDirection == 1)
        edges.right = screen.right - cornerMargin * dp;
    else
        edges.left = screen.left + cornerMargin * dp;
    if (yDirection == 1)
        edges.top = screen.top + cornerMargin * dp;
    else
        edges.bottom = screen.bottom - cornerMargin * dp;
    customAlign(edges);
}

void InstrumentPicker::showInstrumentPopup() {
    auto& popup = m_popupLayer.add<InstrumentPopup>(m_services.ui);
    popup.customAlign(m_alignParams);
    popup.setSelected(m_services.core.settings.instrument);
    // Runs after setSelected, so a current instrument that the song does not offer ends up grey
    // and not marked as selected.
    for (const Instrument instrument : allInstruments) {
        if (!m_buttonStates[instrument])
            popup.setInactive(instrument);
    }
    popup.onInstrumentSelected.connect(*this, [this](Instrument choice) { store(choice); });
    popup.onCancelled.connect(*this, [this] { resumeGameplay.emit(); });
    popup.show();
    pauseGameplay.emit();
}

void InstrumentPicker::store(Instrument instrument) {
    // Stored first, because setDisplayInstrument reads the settings.
    storeInstrumentChoice(m_services.core, instrument);
    setDisplayInstrument();
    onInstrumentSelected.emit();
}

} // namespace virelle
