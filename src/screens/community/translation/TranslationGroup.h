#pragma once

#include "engine/display/Group.h"
#include "engine/time/Transitions.h"
#include "screens/community/translation/TranslationEvents.h"

namespace virelle {

class Container;
class Text;
class User;
struct Services;

/// One string of a language: its English text and its top translation, whose box slides aside to
/// show what may be done with it (Vote, Add or Edit, More). It only reports the requests.
class TranslationGroup : public Group {
public:
    struct Options {
        double bgWidth = 0;
        double bgHeight = 0;
    };

    TranslationGroup(Services& services, const Options& options, const TopTranslation& top);

    Signal<const AddRequest&> showPopupAdd;
    Signal<const TranslationsRequest&> showTranslationByKeyNLang;
    Signal<const VoteEvent&> voteATranslation;
    /// The actions have begun to slide open.
    Signal<> showActionGroup;

    /// Runs the request only for a registered translator.
    void checkReg(const Action& request) const;
    /// Opens closed actions, and closes open ones or those told to `close`.
    void moveActionGroup(bool close = false);
    void updateData(const TopTranslation& top);
    bool hasActions() const { return m_actionGroup.get() != nullptr; }
    bool isActionGroupShown() const { return m_isActionGroupShown; }

private:
    void addLabels();
    void addEnglishBox();
    void addNewGroup();
    void createDetails();
    void addActionGroup(const Bounds& box);
    void addMoreActionsTab(const Bounds& box);
    Bounds englishBox() const;
    Bounds rightBox() const;

    Services& m_services;
    User& m_user;
    TopTranslation m_top;
    double m_bgWidth;
    double m_bgHeight;
    Handle<Text> m_userName;
    Handle<Text> m_likeNumber;
    Handle<Group> m_addNewGroup;
    Handle<Text> m_translateText;
    Handle<Container> m_container;
    Handle<Group> m_translationGroup;
    Handle<Group> m_actionGroup;
    Handle<Text> m_addLabel;
    bool m_isActionGroupShown = false;
    bool m_movingGroup = false;
    Transition m_stripSlide;
    Transition m_boxSlide;
};

} // namespace virelle
