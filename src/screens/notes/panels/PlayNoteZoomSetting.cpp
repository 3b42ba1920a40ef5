#include "screens/notes/panels/PlayNoteZoomSetting.h"

#include "core/Core.h"
#include "core/Device.h"
#include "core/language/Localizer.h"
#include "core/settings/ApplicationSettings.h"
#include "plugins/Plugins.h"
#include "plugins/analytics/CrashReporter.h"
#include "screens/Services.h"
#include "screens/notes/panels/Dimmer.h"
#include "screens/notes/panels/ZoomSlider.h"
#include "ui/Palette.h"
#include "ui/Ui.h"
#include "ui/button/ActionZoomButton.h"
#include "ui/frame/PopupBg.h"
#include "ui/icon/IconSprite.h"
#include "ui/layout/Align.h"

namespace virelle {

namespace {

// In mdp.
constexpr Size frameSize{360, 150};
constexpr double margin = 22;
constexpr double innerRight = frameSize.width / 2 - margin;
constexpr double buttonHeight = 25;
constexpr double buttonGap = 17;

/// Keeps the knob of a stored 1 just inside the track.
constexpr double openingShare = 0.998;

} // namespace

PlayNoteZoomSetting::PlayNoteZoomSetting(Services& services) : m_services(services) {
    setPosition(screenBounds().center());
    add<Dimmer>(TouchPhase::Ended).touched.connect(*this, [this] { hide(); });
    blockTouchesAndTaps(add<PopupBg>({.width = frameSize.width * mdp,
                                      .height = frameSize.height * mdp,
                                      .image = "quit_dialog_bkg.png",
                                      .baseScale = 24 * dp / (120 * deviceScale)}));

    auto& icon = add<Sprite>(iconSprite("menu_shape_zoom.png", palette::blue, mdp / dp));
    alignInParent(icon, {.left = -innerRight * mdp, .top = (margin - frameSize.height / 2) * mdp});
    add<Text>({.text = services.ui.getString(StringKey::MENU_ZOOM),
               .font = Font::SystemBold,
               .fontSize = 16 * mdp,
               .color = palette::title,
               .x = icon.boundsInParent().right + 15 * mdp,
               .y = icon.y,
               .anchorX = 0,
               .maxWidth = 1.7 * innerRight * mdp});

    const double length = (frameSize.width - 3 * margin) * mdp - icon.boundsInParent().width();
    m_slider = &add<ZoomSlider>(length, mdp,
                                openingShare * services.core.settings.zoomPlayNote.value_or(0));
    m_slider->moved.connect(*this, [this](double ratio) { zoomSetting.emit(ratio); });
    addButtons();

    services.ui.showPopup.push(*this, [this] {
        cleanUp();
        return true;
    });
}

void PlayNoteZoomSetting::addButtons() {
    const Ui& ui = m_services.ui;
    auto& ok = addButton(ui.getString(StringKey::OPTION_OK), innerRight * mdp);
    ok.performAction.connect(*this, [this] { hide(); });
    auto& cancel = addButton(ui.localizer.toUpperCase(ui.getString(StringKey::OPTION_CANCEL)),
                             ok.boundsInParent().left - buttonGap * mdp);
    cancel.performAction.connect(*this, [this, resetZoom = m_slider->ratio()] {
        m_slider->setRatio(resetZoom);
        hide();
    });
}

ActionZoomButton& PlayNoteZoomSetting::addButton(const std::string& label, double right) {
    auto& text = add<Text>(
        {.text = label, .font = Font::SystemBold, .fontSize = 15 * mdp, .color = palette::blue});
    const Rectangle::Options face{.width = text.width() + 10 * mdp,
                                  .height = buttonHeight * mdp,
                                  .color = Color::transparent()};
    auto& button = add<ActionZoomButton>({.normal = face, .label = text});
    alignInParent(button, {.right = right, .bottom = (frameSize.height / 2 - 0.8 * margin) * mdp});
    return button;
}

void PlayNoteZoomSetting::hide() {
    const double ratio = m_slider->ratio();
    m_services.core.settings.zoomPlayNote = ratio;
    m_services.core.settings.saveSettings();
    m_services.plugins.crashReporter.logEvent("Change Zoom", {{"Value", ratio}});
    cleanUp();
}

void PlayNoteZoomSetting::cleanUp() {
    m_services.ui.showPopup.remove(*this);
    closeMenu.emit();
    removeSelf();
}

} // namespace virelle
