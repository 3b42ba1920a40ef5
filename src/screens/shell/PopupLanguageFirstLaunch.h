#pragma once

#include "ui/popup/Popup.h"

namespace virelle {

class ActionZoomButton;
class PopupLanguage;
struct Services;

/// The page that greets a new player, suggests a language and starts the app. It removes itself
/// once it has closed.
class PopupLanguageFirstLaunch : public Popup {
public:
    explicit PopupLanguageFirstLaunch(Services& services);

    /// The player pressed the start button; the page has closed and the language is saved.
    Signal<> onSelectLanguage;

private:
    /// Adds the hall and the violin, and gives the column beside it.
    Group& addPage();
    Text& addTitle(double fontSize, Color color, double titleY);
    /// Builds or rebuilds everything that depends on the current language.
    void showLanguage();
    void createLanguageGroup(const std::string& code);
    void createStartButton();
    void showPopupLanguage();
    void getStarted();

    Services& m_services;
    Group& m_column;
    Text& m_welcomeTitle;
    Text& m_selectTitle;
    Handle<DisplayObject> m_langGroup;
    Handle<ActionZoomButton> m_startButton;
    Handle<PopupLanguage> m_popupLanguage;
    std::string m_selectedLanguage;
};

} // namespace virelle
