#pragma once

#include "engine/base/Callback.h"
#include "engine/scene/Scene.h"
#include "screens/community/translation/TranslationEvents.h"
#include "screens/shell/UiLanguages.h"

namespace virelle {

class LanguageDropDown;
class ScrollView;
class Sprite;
class TranslationGroup;
class TranslationHeader;
struct Services;

/// The translation community's first screen: every interface string of one language, its English
/// text beside its most voted translation, from which a translator votes, translates or looks at
/// all translations. A flag in the title chooses another language.
///
/// It is first opened with TranslationParams, the list waiting in the run's TranslationState; it
/// stays for the run, and TranslationRefreshParams reloads it.
class TranslationByLanguage : public Scene {
public:
    explicit TranslationByLanguage(Services& services);

    /// Consumed: the community is left by its Back button only.
    bool onKeyEvent() override { return true; }

    void createNewData(const std::vector<TopTranslation>& list);
    void onSelectTargetFlag();
    void showLanguageList(Action callback = {});
    void onSelectLanguage(std::size_t index);
    void refreshData(Action callback = {}, std::optional<std::string> languageCode = {});
    void showTranslationByKeyNLang(const TranslationsRequest& request);
    void showPopupAdd(AddRequest request);
    void voteATranslation(const VoteEvent& vote);
    void onUpdateUserInfo(const Action& callback);
    void updateUserName();
    void showPopupUpdateUserInfo();

private:
    void sceneCreated(const SceneEvent& event) override;
    void sceneWillEnter(const SceneEvent& event) override;

    void addTitle(const std::string& language);
    void placeTargetFlag(const std::string& language);
    void addDropDown();
    void addList();
    void addTapLayer();
    void listen(TranslationGroup& row);
    void removeRows();

    Services& m_services;
    std::vector<UiLanguage> m_languages;
    std::size_t m_activeIndex = 0;
    Action m_callbackOnHide;
    Handle<TranslationHeader> m_header;
    Handle<Group> m_title;
    Handle<Sprite> m_targetFlag;
    Handle<LanguageDropDown> m_dropDown;
    Handle<ScrollView> m_list;
    std::vector<Handle<TranslationGroup>> m_group;
    Handle<TranslationGroup> m_currentActionGroup;
};

} // namespace virelle
