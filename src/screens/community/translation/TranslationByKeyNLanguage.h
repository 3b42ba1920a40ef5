#pragma once

#include "engine/base/Callback.h"
#include "engine/scene/Scene.h"
#include "screens/community/translation/TranslationEvents.h"

namespace virelle {

class ActionZoomButton;
class ScrollView;
class TranslationHeader;
struct KeyTranslationsParams;
struct Services;

/// Every translation of one string in the player's language, the English text first and the
/// player's own next, from which one votes, edits one's own or adds one.
///
/// Opened with KeyTranslationsParams. It stays while the editor is open, and is dropped otherwise.
class TranslationByKeyNLanguage : public Scene {
public:
    explicit TranslationByKeyNLanguage(Services& services);

    /// Not consumed.
    bool onKeyEvent() override { return false; }

    void createNewData(std::vector<TranslationRecord> records);
    void refreshData(Action callback = {});
    void voteATranslation(const VoteEvent& vote);
    void showPopupAdd(AddRequest request);

private:
    void sceneCreated(const SceneEvent& event) override;
    void sceneWillEnter(const SceneEvent& event) override;
    void sceneExited(const SceneEvent& event) override;

    void addFloatingButton();
    void showEditState();
    void removeRows();
    void goBack();

    Services& m_services;
    std::string m_keyName;
    std::string m_valueText;
    bool m_needRefresh = false;
    Handle<TranslationHeader> m_header;
    Handle<ScrollView> m_list;
    std::vector<Handle<Group>> m_group;
    Handle<ActionZoomButton> m_addButton;
    Handle<ActionZoomButton> m_editButton;
    std::optional<TranslationRecord> m_userTranslation;
};

} // namespace virelle
