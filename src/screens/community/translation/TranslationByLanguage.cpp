/*
 * Lists the strings of one language with their top translations, and lets the player change the
 * language, vote, translate or see all translations of a key. The first rows come from the list
 * held in TranslationState; afterwards refreshData() replaces them when the server replies. Rows
 * only emit signals, which listen() connects to the methods that call the server or open another
 * scene. m_currentActionGroup remembers the row that last opened its strip of actions, so that a
 * release in the list or another row's opening can close it.
 */
#include "screens/community/translation/TranslationByLanguage.h"

#include "core/Core.h"
#include "core/Device.h"
#include "core/SceneNames.h"
#include "core/language/Localizer.h"
#include "engine/Runtime.h"
#include "engine/display/Rectangle.h"
#include "engine/display/Text.h"
#include "engine/input/TouchEvent.h"
#include "engine/scene/SceneAdapter.h"
#include "engine/views/ScrollView.h"
#include "online/Online.h"
#include "online/ParseCloud.h"
#include "online/account/User.h"
#include "online/translation/TranslationState.h"
#include "screens/SceneParams.h"
#include "screens/Services.h"
#include "screens/community/translation/LanguageDropDown.h"
#include "screens/community/translation/PopupRegisterUser.h"
#include "screens/community/translation/TranslationGroup.h"
#include "screens/community/translation/TranslationHeader.h"
#include "screens/community/translation/TranslationLook.h"
#include "ui/sprite/Sprite.h"

#include <algorithm>

namespace virelle {

namespace {

using namespace translationLook;

// In units of deviceScale.
constexpr Size dropDownFrame{252, 252};
constexpr Size dropDownList{250, 250};
constexpr double dropDownTolerance = 5;

constexpr double flagShareOfHeader = 0.4;
constexpr Milliseconds delayedClose = 200ms;

// Leaves out English, the language translated from. Indices into this list therefore differ from
// those into uiLanguages::getLanguageInfo(), and the two must not be mixed.
std::vector<UiLanguage> targetLanguages() {
    std::vector<UiLanguage> languages = uiLanguages::getLanguageInfo();
    std::erase_if(languages, [](const UiLanguage& language) { return language.code == "en"; });
    return languages;
}

} // namespace

TranslationByLanguage::TranslationByLanguage(Services& services)
    : m_services(services), m_languages(targetLanguages()) {}

void TranslationByLanguage::sceneCreated(const SceneEvent& event) {
    const auto* params = event.paramsAs<TranslationParams>();
    const UserData& user = m_services.online.user.userData;
    // The opening parameters win over the player's own language, and the first target language is
    // the last resort. front() is evaluated even when userLang is set, so the list must not be
    // empty.
    const std::string language =
        params ? params->language : user.userLang.value_or(m_languages.front().code);
    if (params)
        m_callbackOnHide = params->callbackOnHide;
    const auto shown = std::ranges::find(m_languages, language, &UiLanguage::code);
    // A code that is not among the targets, such as "en", gives index 0.
    m_activeIndex = shown == m_languages.end() ? 0 : std::size_t(shown - m_languages.begin());

    const Bounds screen = screenBounds();
    view().add<Rectangle>(Rectangle::covering(screen, blue));
    m_header = view().add<TranslationHeader>(m_services, "Join now");
    m_header->back.connect(*this, [this] {
        if (m_callbackOnHide)
            m_callbackOnHide();
    });
    // The order sets what lies on top: the title with its drop-down over the list, and the tap
    // layer over both. Rows come last because they need m_list.
    addList();
    addTitle(language);
    addTapLayer();
    createNewData(m_services.online.translations.topList);
}

// Two kinds of parameters can ask for a reload: those sent by the Back button of a key's
// translations, and those sent by the editor. An entry with neither keeps the rows as they are.
void TranslationByLanguage::sceneWillEnter(const SceneEvent& event) {
    const auto* refresh = event.paramsAs<TranslationRefreshParams>();
    // The editor comes back here with the saved key's translations.
    const auto* saved = event.paramsAs<KeyTranslationsParams>();
    if ((refresh && refresh->needRefresh) || (saved && saved->needRefresh))
        refreshData();
}

// Lines up words and flags from x = 0 inside a group, then shifts the whole group so that its
// middle falls on the screen's.
void TranslationByLanguage::addTitle(const std::string& language) {
    const double middle = screenBounds().top + TranslationHeader::height() / 2;
    const double flagHeight = flagShareOfHeader * TranslationHeader::height();
    const Font regular = m_services.core.localizer.getFontConfig().regular;
    m_title = view().add<Group>();
    m_title->y = middle;
    double x = 0;
    // Puts the item's left edge at x, wherever its origin is, and moves x to its right edge. With
    // x at 100, an item 40 wide and centred on its origin goes to 120, and x becomes 140.
    const auto append = [&](DisplayObject& item) {
        item.x = x - item.localBounds().left;
        x = item.boundsInParent().right;
    };
    const auto words = [&](const char* text) -> DisplayObject& {
        return m_title->add<Text>(
            {.text = text, .font = regular, .fontSize = 28 * deviceScale, .color = Color::white()});
    };
    append(words("Translate from  "));
    append(m_title->add<Sprite>(
        {.image = uiLanguages::getLanguageInfo().front().flag, .height = flagHeight}));
    append(words("  to  "));
    placeTargetFlag(language);
    append(*m_targetFlag);
    // Has to happen before the drop-down joins the group, whose bounds would then no longer be
    // those of the words and flags alone.
    m_title->x = screenBounds().center().x - m_title->localBounds().center().x;
    addDropDown();
}

// Replaces the flag sprite and gives the new one the old one's x. On the first call there is no
// old flag, and addTitle() places the new one itself.
void TranslationByLanguage::placeTargetFlag(const std::string& language) {
    const double flagHeight = flagShareOfHeader * TranslationHeader::height();
    const std::optional<double> x = m_targetFlag ? std::optional(m_targetFlag->x) : std::nullopt;
    if (m_targetFlag)
        m_targetFlag->removeSelf();
    // This index belongs to the full language list, not to m_languages. An unknown code shows the
    // English flag.
    const auto found = uiLanguages::indexOf(language);
    m_targetFlag = m_title->add<Sprite>(
        {.image = found ? uiLanguages::getLanguageInfo()[*found].flag : "flag_english.png",
         .height = flagHeight});
    if (x)
        m_targetFlag->x = *x;
    // The tap belongs to the sprite, so it has to be connected again for the new one.
    onTap(*m_targetFlag, *this, [this] { onSelectTargetFlag(); });
}

void TranslationByLanguage::addDropDown() {
    const Size frame{dropDownFrame.width * deviceScale, dropDownFrame.height * deviceScale};
    const Size list{dropDownList.width * deviceScale, dropDownList.height * deviceScale};
    const Bounds flag = m_targetFlag->boundsInParent();
    // Up and to the left of the frame, wholly outside it.
    const double hidden = -(frame.width / 2 + list.width / 2 + 1);
    // At a deviceScale of 1 the hiding place is -(126 + 125 + 1) = -252. The list then ends at
    // -127, just short of the frame's edge at -126.
    m_dropDown = m_title->add<LanguageDropDown>({.languages = m_languages,
                                                 .frame = frame,
                                                 .list = list,
                                                 .hiddenAt = {hidden, hidden},
                                                 .layout = LanguageDropDown::RowLayout::FlagFirst,
                                                 .moveTolerance = dropDownTolerance * deviceScale,
                                                 .hasBorder = true});
    // Places the frame's top left corner at the flag's bottom left one, in the title's
    // coordinates. With that corner at (300, 20) the centre is (426, 146).
    m_dropDown->setPosition({flag.left + frame.width / 2, flag.bottom + frame.height / 2});
    m_dropDown->chosen.connect(*this, [this](std::size_t index) { onSelectLanguage(index); });
}

void TranslationByLanguage::addList() {
    m_list = view().add<ScrollView>(TranslationHeader::listBelow());
    // Letting go anywhere in the list closes the strip opened last. The handle is then emptied so
    // that later releases leave that row alone.
    m_list->touched.connect(*this, [this](const TouchEvent& event) {
        if (event.isRelease() && m_currentActionGroup) {
            m_currentActionGroup->moveActionGroup(true);
            m_currentActionGroup = {};
        }
    });
}

void TranslationByLanguage::addTapLayer() {
    const Bounds screen = screenBounds();
    auto& layer = view().add<Rectangle>(Rectangle::covering(screen, Color::transparent()));
    // Taps only: presses and drags reach what lies below.
    layer.isHitTestable = true;
    // While the language list is open, a tap closes it and is consumed, so it does not also act on
    // a row beneath. Otherwise the tap is passed on.
    layer.tap.connect(*this, [this](const TapEvent&) {
        if (!m_dropDown->isShown())
            return false;
        showLanguageList();
        return true;
    });
}

// Appends rows below those already in m_group, so a reload must empty that list first.
void TranslationByLanguage::createNewData(const std::vector<TopTranslation>& list) {
    const Bounds screen = screenBounds();
    const TranslationGroup::Options size{.bgWidth = rowWidthShare * screen.width(),
                                         .bgHeight = rowHeightShare * screen.height()};
    const double step = size.bgHeight + rowGap * deviceScale;
    for (const TopTranslation& top : list) {
        auto& row = m_list->content().add<TranslationGroup>(m_services, size, top);
        // The count is taken before this row joins m_group. With a height of 100 and a gap of 10,
        // the step is 110 and the first centres are -50 + 110 = 60 and -50 + 220 = 170.
        row.setPosition({screen.width() / 2,
                         -size.bgHeight / 2 + step * static_cast<double>(m_group.size() + 1)});
        listen(row);
        m_group.push_back(row);
    }
}

void TranslationByLanguage::listen(TranslationGroup& row) {
    row.showPopupAdd.connect(*this, [this](const AddRequest& request) { showPopupAdd(request); });
    row.showTranslationByKeyNLang.connect(
        *this, [this](const TranslationsRequest& request) { showTranslationByKeyNLang(request); });
    row.voteATranslation.connect(*this, [this](const VoteEvent& vote) { voteATranslation(vote); });
    row.showActionGroup.connect(*this, [this, sender = Handle(row)] {
        // Works on a copy of the handle, because m_currentActionGroup already names the new row
        // when the timer fires. If row A is open and B opens, A closes 200 ms later; a row that
        // reopens itself starts no timer.
        if (Handle<TranslationGroup> open = m_currentActionGroup;
            open && open.get() != sender.get()) {
            timers().after(delayedClose, *open, [open] { open->moveActionGroup(true); });
        }
        m_currentActionGroup = sender;
    });
}

void TranslationByLanguage::removeRows() {
    for (const Handle<TranslationGroup>& row : m_group) {
        if (row)
            row->removeSelf();
    }
    // Emptying the list also sends the next row back to the top, since createNewData() derives
    // positions from its size.
    m_group.clear();
    m_currentActionGroup = {};
}

void TranslationByLanguage::onSelectTargetFlag() {
    showLanguageList();
}

// Opens the list when it is hidden and hides it when it is shown, so the flag and the tap layer
// can both use it.
void TranslationByLanguage::showLanguageList(Action callback) {
    m_dropDown->toggle(std::move(callback));
}

// The index counts in m_languages. Choosing the active language again sends no request.
void TranslationByLanguage::onSelectLanguage(std::size_t index) {
    if (index == m_activeIndex)
        return;
    m_activeIndex = index;
    const std::string& code = m_languages[index].code;
    placeTargetFlag(code);
    // The new flag was added to the title after the drop-down and would cover it.
    m_dropDown->toFront();
    // The code is passed explicitly because the choice is not stored in the player's data, which
    // refreshData() would otherwise use.
    refreshData({}, code);
}

// Sends up to two independent requests: the top translations of the given or the player's
// language, and the player's own translations. The rows change only on the first reply, a failure
// leaves the list empty, and the callback waits for that reply alone.
void TranslationByLanguage::refreshData(Action callback, std::optional<std::string> languageCode) {
    const UserData& user = m_services.online.user.userData;
    ParseCloud& cloud = m_services.online.parseCloud;
    cloud.getTopTranslationByLang(
        languageCode.value_or(user.userLang.value_or("")), *this,
        [this, callback](const std::optional<std::vector<TopTranslation>>& list) {
            removeRows();
            createNewData(list.value_or(std::vector<TopTranslation>{}));
            if (callback)
                callback();
        });
    // Needs a registered name, and uses the player's own language even when another one is being
    // listed. The reply overwrites the stored translations that showPopupAdd() searches.
    if (user.username) {
        cloud.getAllTranslationByKeyNUser(
            user.userLang.value_or(""), *user.username, *this,
            [this](const std::optional<std::vector<UserTranslation>>& own) {
                m_services.online.translations.userTranslations = own;
            });
    }
}

// The next scene opens only once its records have arrived; after a failure the player stays here.
// The request is captured by value because it is read after this call has ended.
void TranslationByLanguage::showTranslationByKeyNLang(const TranslationsRequest& request) {
    m_services.online.parseCloud.getAllTranslationByKeyNLang(
        request.valueLang, request.keyName, *this,
        [request](const std::optional<std::vector<TranslationRecord>>& records) {
            if (!records)
                return;
            scenes().openScene(sceneNames::translationByKeyNLanguage,
                               {SceneEffect::SlideLeft, slideTime,
                                KeyTranslationsParams{.records = *records,
                                                      .keyName = request.keyName,
                                                      .valueText = request.valueText}});
        });
}

// A row that does not supply the player's own translation leaves it empty, and it is then looked
// up among those stored by refreshData().
void TranslationByLanguage::showPopupAdd(AddRequest request) {
    if (!request.translated)
        request.translated = m_services.online.translations.ownTranslationOf(request.keyName);
    scenes().openScene(sceneNames::newTranslation,
                       {SceneEffect::SlideLeft, slideTime,
                        NewTranslationParams{.keyName = request.keyName,
                                             .defaultText = request.defaultText,
                                             .translated = request.translated,
                                             .prevScene = sceneNames::translationByLanguage}});
}

void TranslationByLanguage::voteATranslation(const VoteEvent& vote) {
    m_services.online.parseCloud.voteATranslation(
        vote.request, *this, [votes = vote.votes](const std::optional<int>& like) {
            if (like && votes)
                votes->setText(votesText(*like));
        });
}

// Called after a registration or update. The popup's closing function is handed on as the
// callback, so the popup closes once the rows have been rebuilt.
void TranslationByLanguage::onUpdateUserInfo(const Action& callback) {
    refreshData(callback);
}

void TranslationByLanguage::updateUserName() {
    m_header->updateUserName();
}

// The popup removes itself when closed, hence a new one for each call. Its signal reloads the
// list, and its constructor callback then renews the name in the header.
void TranslationByLanguage::showPopupUpdateUserInfo() {
    auto& popup = view().add<PopupRegisterUser>(m_services, [this] { updateUserName(); });
    popup.onUpdateUserInfo.connect(*this,
                                   [this](const Action& callback) { onUpdateUserInfo(callback); });
    popup.show();
}

} // namespace virelle
