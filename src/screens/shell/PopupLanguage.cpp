/*
 * Shows the languages in a scrolling table and applies the one that gets selected. A tap and the
 * suggestion made by show() both go through setSelectedIndex, which moves the mark and, unless
 * m_firstTime holds it back, calls selectLanguage to set the language and tell the listeners.
 * m_indexSelected is the one record of the choice, from which rows are marked as they are drawn. A
 * separate path closes the picker and leads to the translation scene.
 */
#include "screens/shell/PopupLanguage.h"

#include "core/Core.h"
#include "core/Device.h"
#include "core/ErrorGuard.h"
#include "core/RuntimeState.h"
#include "core/SceneNames.h"
#include "core/language/Localizer.h"
#include "core/settings/ApplicationSettings.h"
#include "engine/Runtime.h"
#include "engine/display/Text.h"
#include "engine/io/Text.h"
#include "engine/scene/SceneAdapter.h"
#include "engine/views/TableView.h"
#include "online/Online.h"
#include "online/account/User.h"
#include "screens/SceneParams.h"
#include "screens/Services.h"
#include "screens/shell/LanguageRow.h"
#include "screens/shell/PopupParts.h"
#include "screens/shell/TranslationSource.h"
#include "screens/shell/UiLanguages.h"
#include "ui/frame/PopupBg.h"

#include <algorithm>

namespace virelle {

namespace {

constexpr double frameWidth = 360;
constexpr double lowestFrame = 310;
constexpr double screenMargins = 48;
constexpr double headerHeight = 48;
constexpr double rowHeight = 48;
constexpr double listBottomMargin = 2;
constexpr Milliseconds sceneSlideTime = 200ms;

// The scene's name and options are copied into the action, so it still works after the picker has
// gone. A return to the mode selection slides right and carries a parameter; other scenes open
// with default options.
Action wayBackTo(const std::string& scene) {
    SceneOptions options;
    if (scene == sceneNames::selectMode)
        options = {SceneEffect::SlideRight, sceneSlideTime,
                   SelectModeParams{.fromTranslation = true}};
    return [scene, options] { scenes().openScene(scene, options); };
}

} // namespace

PopupLanguage::PopupLanguage(Services& services, bool startUp)
    : Popup(services.ui), m_services(services), m_startUp(startUp) {
    // The frame leaves 48 dp of the screen's height free but is never lower than 310 dp: a screen
    // of 400 dp gives 352, one of 340 dp gives 310 instead of 292.
    const double height = std::max(screenBounds().height() - screenMargins * dp, lowestFrame * dp);
    const auto parts = addTitledFrame(content(), {.size = {frameWidth * dp, height},
                                                  .headerHeight = headerHeight * dp,
                                                  .titleSize = 18 * dp,
                                                  .onClose = [this] { hide(); }});
    m_title = parts.title;
    addList(parts.frame.boundsInParent());
    setContent(screenBounds().center());
}

void PopupLanguage::addList(const Bounds& frame) {
    // The list fills the frame below the header, less a small margin: a frame of 352 dp leaves 302
    // dp, a little over six rows.
    m_scrollView = content().add<TableView>({
        .left = frame.left,
        .top = frame.top + headerHeight * dp,
        .width = frame.width(),
        .height = frame.height() - (headerHeight + listBottomMargin) * dp,
        .onRowRender = [this](TableRow& row) { drawRow(row); },
        .onRowSelect = [this](TableRow& row) { setSelectedIndex(row.index()); },
    });
    for (std::size_t count = uiLanguages::getLanguageInfo().size(); count > 0; --count)
        m_scrollView->insertRow({.rowHeight = rowHeight * dp});
}

// Runs whenever the table renders a row, so a row that scrolls into view later also gets the right
// mark. Before the first selection m_indexSelected is empty and equals no index, so no row is
// marked.
void PopupLanguage::drawRow(TableRow& row) const {
    row.add<LanguageRow>(uiLanguages::getLanguageInfo()[row.index()], row.localBounds().size())
        .setIsMarked(row.index() == m_indexSelected);
}

void PopupLanguage::show(Action done) {
    guarded("show", [&] {
        suggestLanguage();
        refreshTitle();
        Popup::show(std::move(done));
    });
}

bool PopupLanguage::onKeyEvent() {
    hide();
    return true;
}

void PopupLanguage::setSelectedIndex(std::size_t index) {
    guarded("setSelectedIndex", [&] {
        // The exchange stores the new index and compares the old one. Selecting the marked row
        // again ends here: nothing is applied, and m_firstTime keeps its value.
        if (std::exchange(m_indexSelected, index) == index)
            return;
        // Only drawn rows need changing by hand; drawRow takes care of the others when they
        // appear.
        for (TableRow* row : m_scrollView->drawnRows())
            row->find<LanguageRow>()->setIsMarked(row->index() == index);
        // Reading the flag also clears it, so it holds back a single change. Without it, the
        // suggestion made by show() would count as a choice and close the picker over the
        // first-launch page at once.
        if (!std::exchange(m_firstTime, false))
            selectLanguage();
    });
}

void PopupLanguage::goToTranslateCommunity(TranslationSource& source) {
    // Taken now, while the current scene is still the one to come back to.
    const Action wayBack = wayBackTo(scenes().currentSceneName());
    scenes().currentScene()->doNotRemoveScene = true;
    // Once the translation scene has been opened this way, it is opened again without fetching and
    // without parameters.
    if (m_services.core.state.showTranslationCommunity)
        return leaveForTranslations({});

    const UserData& user = m_services.online.user.userData;
    std::string language =
        toLowerCase(user.userLang.value_or(m_services.core.localizer.getLanguage()));
    // English is what the community translates from.
    if (language == Localizer::english)
        language = "es";
    // The picker stays open until the translations arrive, and on an error it simply remains.
    source.getTopTranslationByLang(language, *this, [this, language, wayBack](bool isError) {
        if (!isError)
            leaveForTranslations(TranslationParams{language, wayBack});
    });
    if (user.username)
        source.getAllTranslationByKeyNUser(language, *user.username);
}

void PopupLanguage::leaveForTranslations(std::any params) {
    // The scene is opened from the hide callback, after the picker has closed, so the parameters
    // are moved into the callback to outlive this call.
    hide([this, params = std::move(params)] {
        m_services.core.state.showTranslationCommunity = true;
        scenes().openScene(sceneNames::translationByLanguage,
                           {SceneEffect::SlideLeft, sceneSlideTime, params});
    });
}

void PopupLanguage::cleanUp() {
    if (m_scrollView)
        m_scrollView->removeSelf();
}

// Called from setSelectedIndex, which has just stored an index, so value() has something to give.
// The language is set before the title is refreshed, because the title is read in the new
// language. At start-up the signal waits until the picker has closed; otherwise the picker stays
// open.
void PopupLanguage::selectLanguage() {
    const std::string& code = uiLanguages::getLanguageInfo().at(m_indexSelected.value()).code;
    m_services.core.localizer.setLanguage(code, true);
    m_services.online.user.userData.userLang = code;
    refreshTitle();
    if (m_startUp)
        hide([this] { onSelectLanguage.emit(); });
    else
        onSelectLanguage.emit();
}

// Prefers the stored language to the system's, and takes the first row for a code that is not in
// the list. The row is marked when the scroll completes, so the selection is not yet made when
// this returns.
void PopupLanguage::suggestLanguage() {
    const Core& core = m_services.core;
    const std::string code = core.settings.language.value_or(core.localizer.getSystemLanguage());
    const std::size_t index = uiLanguages::indexOf(code).value_or(0);
    m_scrollView->scrollToIndex(
        index, {.time = 1ms, .onComplete = [this, index] { setSelectedIndex(index); }});
}

void PopupLanguage::refreshTitle() {
    m_title->setText(m_services.core.getString(StringKey::POPUP_SELECT_LANGUAGE_TITLE));
}

// The actions passed in capture their caller's locals by reference, so they have to run before
// this returns.
void PopupLanguage::guarded(std::string_view operation, const Action& action) {
    m_services.core.guard.run("PopupLanguage", operation, action);
}

} // namespace virelle
