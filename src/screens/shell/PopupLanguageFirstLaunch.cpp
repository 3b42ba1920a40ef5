#include "screens/shell/PopupLanguageFirstLaunch.h"

#include "core/Core.h"
#include "core/Device.h"
#include "core/language/Localizer.h"
#include "screens/Services.h"
#include "screens/shell/LanguageLine.h"
#include "screens/shell/PopupLanguage.h"
#include "screens/shell/UiLanguages.h"
#include "ui/button/ActionZoomButton.h"

#include <algorithm>

namespace virelle {

namespace {

constexpr Color pageTop = Color::hex(0x1d2c57);
constexpr Color pageBottom = Color::hex(0x0a1027);
constexpr Color gold = Color::hex(0xf6c453);
constexpr Color ink = Color::hex(0x2a2d3a);

// From the middle of the screen, in dp.
constexpr double welcomeY = -100;
constexpr double promptY = -45;
constexpr double languageY = 15;
constexpr double buttonY = 100;

constexpr double narrowestButton = 130;

} // namespace

PopupLanguageFirstLaunch::PopupLanguageFirstLaunch(Services& services)
    : Popup(services.ui, {.removeOnHide = true}), m_services(services),
      m_welcomeTitle(addTitle(24 * dp, gold, welcomeY * dp)),
      m_selectTitle(addTitle(18 * dp, Color::white(0.75), promptY * dp)) {
    addBackdrop();
    showLanguage();
    setContent(screenBounds().center());
}

void PopupLanguageFirstLaunch::addBackdrop() {
    content()
        .add<Rectangle>({.width = screenBounds().width(),
                         .height = screenBounds().height(),
                         .gradient = Gradient{pageTop, pageBottom}})
        .toBack();
}

Text& PopupLanguageFirstLaunch::addTitle(double fontSize, Color color, double titleY) {
    return content().add<Text>({.fontSize = fontSize,
                                .color = color,
                                .y = titleY,
                                .maxWidth = 0.9 * screenBounds().width()});
}

void PopupLanguageFirstLaunch::showLanguage() {
    const Core& core = m_services.core;
    m_welcomeTitle.setText(core.getString(StringKey::TITTLE_WELCOME));
    m_selectTitle.setText(core.getString(StringKey::POPUP_SELECT_LANGUAGE_TITLE));
    createLanguageGroup(core.localizer.getLanguage());
    createStartButton();
}

void PopupLanguageFirstLaunch::createLanguageGroup(const std::string& code) {
    if (m_langGroup)
        m_langGroup->removeSelf();
    const UiLanguage& language =
        uiLanguages::getLanguageInfo()[uiLanguages::indexOf(code).value_or(0)];
    m_selectedLanguage = language.code;
    m_langGroup = content().add<LanguageLine>(language);
    m_langGroup->y = languageY * dp;
    m_langGroup->tap.connect(*this, [this](const TapEvent&) {
        showPopupLanguage();
        return true;
    });
}

void PopupLanguageFirstLaunch::createStartButton() {
    if (m_startButton)
        m_startButton->removeSelf();
    const Core& core = m_services.core;
    auto& label = content().add<Text>(
        {.text = core.localizer.toUpperCase(core.getString(StringKey::BUTTON_GET_STARTED)),
         .font = Font::SystemBold,
         .fontSize = 18 * dp,
         .color = ink});
    const Sprite::Options face{.image = "btn_rounded_float.png",
                               .width = std::max(label.width() + 32 * dp, narrowestButton * dp),
                               .height = 56 * dp,
                               .color = gold};
    m_startButton =
        content().add<ActionZoomButton>({.normal = face, .label = label, .y = buttonY * dp});
    m_startButton->performAction.connect(*this, [this] { getStarted(); });
}

void PopupLanguageFirstLaunch::showPopupLanguage() {
    if (!showState())
        return;
    if (!m_popupLanguage) {
        m_popupLanguage = add<PopupLanguage>(m_services, true);
        m_popupLanguage->setFirstTime(true);
        m_popupLanguage->onSelectLanguage.connect(*this, [this] { showLanguage(); });
    }
    m_popupLanguage->show();
}

void PopupLanguageFirstLaunch::getStarted() {
    hide([this] {
        m_services.core.localizer.setLanguage(m_selectedLanguage, true);
        onSelectLanguage.emit();
    });
}

} // namespace virelle
