/*
 * Fills the screen with a welcome page: a picture on the left and, on the right, a column of
 * titles, the suggested language and a start button. A tap on the language opens a picker over the
 * page, and its signal leads back to showLanguage, which renews the texts, the language line and
 * the button. The start button hides the page, then sets the language and emits onSelectLanguage.
 * m_selectedLanguage carries the code from the line on show to that last step.
 */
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

constexpr Color gold = Color::hex(0xf6c453);
constexpr Color ink = Color::hex(0x2a2d3a);

// Shares of the screen's width.
constexpr double violinX = 0.225;
constexpr double violinWidth = 0.44;
constexpr double columnX = 0.69;
constexpr double columnShare = 0.52;

// The column beside the violin, in dp from its middle.
constexpr Size columnSize{330, 360};
constexpr double welcomeY = -96;
constexpr double promptY = -38;
constexpr double languageY = 10;
constexpr double buttonY = 92;

constexpr double narrowestButton = 130;
constexpr double largestColumnScale = 1.6;

// Turns a share of the width into an offset from the centre, where the content's origin lies: on a
// screen 800 wide, 0.69 gives 152 and 0.225 gives -220.
double fromMiddle(double shareOfWidth) {
    return (shareOfWidth - 0.5) * screenBounds().width();
}

} // namespace

// The initialisers depend on the order of the members: addTitle adds to m_column, so addPage has
// to have run before the titles are made.
PopupLanguageFirstLaunch::PopupLanguageFirstLaunch(Services& services)
    : Popup(services.ui, {.removeOnHide = true}), m_services(services), m_column(addPage()),
      m_welcomeTitle(addTitle(28 * dp, gold, welcomeY * dp)),
      m_selectTitle(addTitle(18 * dp, Color::white(0.8), promptY * dp)) {
    showLanguage();
    setContent(screenBounds().center());
}

Group& PopupLanguageFirstLaunch::addPage() {
    const Size screen = screenBounds().size();
    content().add<Sprite>(
        {.image = "welcome_bg.jpg", .width = screen.width, .height = screen.height});
    auto& violin = content().add<Sprite>(
        {.image = "welcome_violin.png", .height = screen.height, .x = fromMiddle(violinX)});
    // The violin is as high as the screen unless that makes it wider than 44% of the screen, when
    // it is shrunk to that width to leave the column its place.
    if (violin.contentWidth() > violinWidth * screen.width)
        violin.scaleToWidth(violinWidth * screen.width);

    auto& column = content().add<Group>();
    column.x = fromMiddle(columnX);
    // The tightest limit wins. On a screen of 800 by 400 dp the width allows 1.26 and the height
    // 1.11, so the column is scaled by 1.11; on large screens it stops at 1.6.
    column.setScale(std::min({columnShare * screen.width / (columnSize.width * dp),
                              screen.height / (columnSize.height * dp), largestColumnScale}));
    return column;
}

Text& PopupLanguageFirstLaunch::addTitle(double fontSize, Color color, double titleY) {
    return m_column.add<Text>(
        {.fontSize = fontSize, .color = color, .y = titleY, .maxWidth = columnSize.width * dp});
}

// Runs in the constructor and again after each choice in the picker. The titles are kept and given
// the new language's bold font and text, while the language line and the button are replaced.
void PopupLanguageFirstLaunch::showLanguage() {
    const Core& core = m_services.core;
    TextStyle style = m_welcomeTitle.style();
    style.font = core.localizer.getFontConfig().bold;
    m_welcomeTitle.setStyle(style);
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
    // Holds the code of the line actually shown, which is the first language if the given code is
    // unknown, so getStarted applies what the player saw.
    m_selectedLanguage = language.code;
    m_langGroup = m_column.add<LanguageLine>(language);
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
    // The label is made before the button because its width decides the button's.
    auto& label = m_column.add<Text>(
        {.text = core.localizer.toUpperCase(core.getString(StringKey::BUTTON_GET_STARTED)),
         .font = Font::SystemBold,
         .fontSize = 18 * dp,
         .color = ink});
    // A label of 60 dp would give 116 dp and is raised to the minimum of 130; one of 100 dp gives
    // 156.
    const Sprite::Options face{.image = "btn_rounded_float.png",
                               .width = std::max(label.width() + 56 * dp, narrowestButton * dp),
                               .height = 56 * dp,
                               .color = gold};
    m_startButton =
        m_column.add<ActionZoomButton>({.normal = face, .label = label, .y = buttonY * dp});
    m_startButton->performAction.connect(*this, [this] { getStarted(); });
}

void PopupLanguageFirstLaunch::showPopupLanguage() {
    if (!showState())
        return;
    // The picker is made at the first tap and kept, so its signal is connected once. setFirstTime
    // has to come before show(), which marks the current language and would otherwise apply it and
    // close the picker.
    if (!m_popupLanguage) {
        m_popupLanguage = add<PopupLanguage>(m_services, true);
        m_popupLanguage->setFirstTime(true);
        m_popupLanguage->onSelectLanguage.connect(*this, [this] { showLanguage(); });
    }
    m_popupLanguage->show();
}

// The language is set here even if the picker has already done so, because a player who accepts
// the suggestion never opens it. Listeners are told last, when the page has closed and the
// language is in place.
void PopupLanguageFirstLaunch::getStarted() {
    hide([this] {
        m_services.core.localizer.setLanguage(m_selectedLanguage, true);
        onSelectLanguage.emit();
    });
}

} // namespace virelle
