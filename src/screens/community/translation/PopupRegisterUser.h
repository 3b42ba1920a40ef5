#pragma once

#include "online/translation/TranslationRecords.h"
#include "screens/shell/UiLanguages.h"
#include "ui/popup/Popup.h"

namespace virelle {

class Group;
class InputField;
class LanguageDropDown;
class Sprite;
struct Services;

/// Where a player becomes a translator, or changes their translator's name, address or language.
/// It is used once: it removes itself when closed.
class PopupRegisterUser : public Popup {
public:
    enum class Field { Name, Pass, Email, Lang };

    /// `callback` runs after a registration or an update, once the popup is hidden.
    PopupRegisterUser(Services& services, Action callback);

    /// A translator's sign-up with a fresh random password and the user name that the e-mail
    /// address gives.
    static TranslatorRegistration registrationFor(const Services& services, std::string name,
                                                  std::string email, std::string userLang);

    /// After a success: the function closes the popup and then runs its callback.
    Signal<const Action&> onUpdateUserInfo;

    void show(Action done = {}) override;
    bool onKeyEvent() override;
    /// Hides the popup, runs the function, and removes the popup.
    void close(Action then = {});
    void onUpdate();
    void onRegister();
    bool checkValid(Field kind, const std::string& text) const;
    void selectLanguage(const std::string& code);
    void suggestLanguage();
    void onSelectLanguage(std::size_t index);
    void setEnableTextBox(bool visible);

private:
    void addTexts();
    void addFields();
    void addLanguageBox();
    void addDropDown();
    void showLanguageBox(std::optional<std::size_t> index);
    void refuse(const std::string& message);
    void update();
    void registerUser();
    void callbackOnSuccess(const TranslatorInfo& reply);
    std::string chosenCode() const;

    Services& m_services;
    Action m_callback;
    std::vector<UiLanguage> m_languages;
    Handle<InputField> m_textBoxName;
    Handle<InputField> m_textBoxEmail;
    Handle<Group> m_langCover;
    Handle<Group> m_langCoverGroup;
    Handle<Sprite> m_arrow;
    Handle<LanguageDropDown> m_scrollView;
    std::optional<std::size_t> m_indexSelected;
    bool m_hasTranslator = false;
    bool m_isClosing = false;
};

} // namespace virelle
