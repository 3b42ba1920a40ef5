/*
 * Shows the translations of one key as a scrolling list from which the player votes or opens the
 * editor. The opening parameters supply the first rows, and later ones come from the server
 * through refreshData(). Rows report by signals, while the floating button calls showPopupAdd()
 * itself. The doNotRemoveScene flag joins the steps: it is raised before the editor opens, keeps
 * the scene through its exit and, on the way back, tells a return from a first entry.
 */
#include "screens/community/translation/TranslationByKeyNLanguage.h"

#include "core/Core.h"
#include "core/Device.h"
#include "core/SceneNames.h"
#include "core/language/Localizer.h"
#include "engine/Runtime.h"
#include "engine/display/Rectangle.h"
#include "engine/display/Text.h"
#include "engine/scene/SceneAdapter.h"
#include "engine/views/ScrollView.h"
#include "online/Online.h"
#include "online/ParseCloud.h"
#include "online/account/User.h"
#include "online/translation/TranslationState.h"
#include "screens/SceneParams.h"
#include "screens/Services.h"
#include "screens/community/translation/TranslationGroup2.h"
#include "screens/community/translation/TranslationGroupDefault.h"
#include "screens/community/translation/TranslationHeader.h"
#include "screens/community/translation/TranslationLook.h"
#include "screens/shell/UiLanguages.h"
#include "ui/button/ActionZoomButton.h"
#include "ui/sprite/Sprite.h"

#include <algorithm>

namespace virelle {

namespace {

using namespace translationLook;

// In units of deviceScale.
constexpr double edgeGap = 20;
constexpr double iconRise = 5;

/// The floating button's centre, below the screen's, in screen heights.
constexpr double buttonDrop = 0.4;

} // namespace

TranslationByKeyNLanguage::TranslationByKeyNLanguage(Services& services) : m_services(services) {}

void TranslationByKeyNLanguage::sceneCreated(const SceneEvent& event) {
    const auto* params = event.paramsAs<KeyTranslationsParams>();
    // Stands in when the scene is opened without parameters, which gives an empty key and no
    // records. It is static so that a reference can be bound to either source without copying the
    // records.
    static const KeyTranslationsParams none;
    const KeyTranslationsParams& given = params ? *params : none;
    m_keyName = given.keyName;
    m_valueText = given.valueText.value_or("");

    const Bounds screen = screenBounds();
    view().add<Rectangle>(Rectangle::covering(screen, blue));
    m_header = view().add<TranslationHeader>(m_services, "");
    m_header->back.connect(*this, [this] { goBack(); });
    const std::string language =
        uiLanguages::getEngName(m_services.online.user.userData.userLang.value_or("")).value_or("");
    view().add<Text>({.text = "Translate from English to " + language,
                      .font = m_services.core.localizer.getFontConfig().regular,
                      .fontSize = 28 * deviceScale,
                      .color = Color::white(),
                      .x = screen.center().x,
                      .y = screen.top + TranslationHeader::height() / 2,
                      .maxWidth = screen.width() / 2});
    // The list goes in before the floating buttons so that they lie over its rows. createNewData()
    // must come last, because it fills m_list and may swap the two buttons.
    m_list = view().add<ScrollView>(TranslationHeader::listBelow());
    addFloatingButton();
    createNewData(given.records);
}

// Keeps needRefresh beyond this call, because goBack() hands it on to the language's list, which
// then reloads too. Parameters without a valueText leave the English text as it was.
void TranslationByKeyNLanguage::sceneWillEnter(const SceneEvent& event) {
    const auto* params = event.paramsAs<KeyTranslationsParams>();
    m_needRefresh = params && params->needRefresh;
    if (params && params->valueText)
        m_valueText = *params->valueText;
    // Reloads only on a return from the editor; on a first entry sceneCreated() has just built the
    // rows. The flag is then lowered, so the next exit drops the scene unless showPopupAdd()
    // raises it again.
    if (m_needRefresh && doNotRemoveScene)
        refreshData();
    doNotRemoveScene = false;
}

void TranslationByKeyNLanguage::sceneExited(const SceneEvent&) {
    dropUnlessKept();
}

// Builds two buttons in the same place with the same action, one to add and one to edit. Only
// their visibility tells which state the player is in.
void TranslationByKeyNLanguage::addFloatingButton() {
    const Bounds screen = screenBounds();
    const auto make = [&](const char* icon) -> ActionZoomButton& {
        auto& face = view().add<Group>();
        auto& background = face.add<Sprite>(
            {.name = "float_btn_bkg.png", .scale = dp / 3, .color = translationLook::blue});
        face.add<Sprite>(
            {.name = icon, .height = 0.4 * background.height(), .y = -iconRise * deviceScale});
        auto& button = view().add<ActionZoomButton>({.normal = face});
        // A tap on it never reaches the row that lies beneath.
        blockTouchesAndTaps(button);
        // The centre lies at 0.5 + 0.4 of the screen's height: on a screen 1000 high that starts
        // at 0, y is 900.
        button.setPosition({screen.right - edgeGap * deviceScale - background.width() / 2,
                            screen.center().y + buttonDrop * screen.height()});
        // The translation is left empty for showPopupAdd() to look up. Key and text are read at
        // the tap, so a text changed by sceneWillEnter() is used.
        button.performAction.connect(*this, [this] { showPopupAdd({m_keyName, m_valueText, {}}); });
        return button;
    };
    m_addButton = make("float_btn_add.png");
    m_editButton = make("translate_icon_float_edit.png");
    m_editButton->isVisible = false;
}

void TranslationByKeyNLanguage::showEditState() {
    m_addButton->isVisible = false;
    m_editButton->isVisible = true;
}

// Takes the records by value because it reorders them. It adds to what is already in the list, so
// a reload calls removeRows() first.
void TranslationByKeyNLanguage::createNewData(std::vector<TranslationRecord> records) {
    const std::optional<std::string>& username = m_services.online.user.userData.username;
    const auto own = std::ranges::find_if(records, [&](const TranslationRecord& record) {
        return username == record.owner.username;
    });
    if (own != records.end()) {
        showEditState();
        // Copied before the swap, after which `own` points at the record that used to be first.
        // With A, B, own, C the order becomes own, B, A, C.
        m_userTranslation = *own;
        // The player's own comes first.
        std::iter_swap(records.begin(), own);
    }

    const Bounds screen = screenBounds();
    const double width = rowWidthShare * screen.width();
    const double height = rowHeightShare * screen.height();
    const double step = height + rowGap * deviceScale;
    auto& english = m_list->content().add<TranslationGroupDefault>(
        m_services, TranslationGroupDefault::Options{.bgWidth = width, .bgHeight = height},
        m_valueText);
    english.setPosition({screen.width() / 2, height / 2 + rowGap * deviceScale});
    // The English row is kept with the others so that removeRows() takes it away too.
    m_group.push_back(english);
    for (std::size_t index = 0; index < records.size(); ++index) {
        auto& row = m_list->content().add<TranslationGroup2>(
            m_services, TranslationGroup2::Options{.bgWidth = width, .bgHeight = height},
            records[index]);
        // Positions are row centres. With a height of 100 and a gap of 10, the English row is at
        // 60 and the records follow at 170 and 280.
        row.setPosition({screen.width() / 2, english.y + step * static_cast<double>(index + 1)});
        row.voteATranslation.connect(*this,
                                     [this](const VoteEvent& vote) { voteATranslation(vote); });
        row.showPopupAdd.connect(*this,
                                 [this](const AddRequest& request) { showPopupAdd(request); });
        m_group.push_back(row);
    }
}

void TranslationByKeyNLanguage::removeRows() {
    for (const Handle<Group>& row : m_group) {
        if (row)
            row->removeSelf();
    }
    m_group.clear();
}

// The old rows stay until the reply comes. A failed request counts as an empty list, which leaves
// the English row alone, and the callback runs in that case too.
void TranslationByKeyNLanguage::refreshData(Action callback) {
    m_services.online.parseCloud.getAllTranslationByKeyNLang(
        m_services.online.user.userData.userLang.value_or(""), m_keyName, *this,
        [this, callback](const std::optional<std::vector<TranslationRecord>>& records) {
            removeRows();
            m_userTranslation.reset();
            createNewData(records.value_or(std::vector<TranslationRecord>{}));
            if (callback)
                callback();
        });
}

// The label is held by a handle and tested on reply, since a reload may have removed its row
// meanwhile. Without a new count the label keeps its text.
void TranslationByKeyNLanguage::voteATranslation(const VoteEvent& vote) {
    m_services.online.parseCloud.voteATranslation(
        vote.request, *this, [votes = vote.votes](const std::optional<int>& like) {
            if (like && votes)
                votes->setText(votesText(*like));
        });
}

void TranslationByKeyNLanguage::showPopupAdd(AddRequest request) {
    if (!request.translated)
        request.translated = m_services.online.translations.ownTranslationOf(request.keyName);
    // Must be set before the scene changes, because sceneExited() would otherwise drop this scene
    // while the editor is open.
    doNotRemoveScene = true;
    scenes().openScene(sceneNames::newTranslation,
                       {SceneEffect::SlideLeft, slideTime,
                        NewTranslationParams{.keyName = request.keyName,
                                             .defaultText = request.defaultText,
                                             .translated = request.translated,
                                             .prevScene = sceneNames::translationByKeyNLanguage}});
}

void TranslationByKeyNLanguage::goBack() {
    scenes().openScene(sceneNames::translationByLanguage,
                       {SceneEffect::SlideRight, slideTime,
                        TranslationRefreshParams{.needRefresh = m_needRefresh}});
    // Cleared only after its value has been copied into the parameters above.
    m_needRefresh = false;
}

} // namespace virelle
