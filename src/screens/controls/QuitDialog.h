#pragma once

#include "core/language/StringKey.h"
#include "ui/popup/Popup.h"

namespace virelle {

class ActionZoomButton;
struct Services;

/// Asks whether to leave the app, beside a banner of one of the publisher's other apps. When the
/// deployment lists none, our own picture stands there and leads nowhere. It is for one use.
class QuitDialog : public Popup {
public:
    explicit QuitDialog(Services& services);

    void show(Action done = {}) override;
    /// The same as answering no.
    bool onKeyEvent() override;
    /// Picks any app but the one picked last.
    void changeBanner();
    /// Labels the buttons in the current language.
    void updateLanguage();

private:
    struct Choice {
        StringKey label;
        ActionZoomButton* button;
    };

    void addButtons();
    void showBanner();
    void openOtherApps();
    void openBannerApp();
    /// Closes, then runs the action where there is a store to go to, and ends the app.
    void quit(Action visitStore = {});

    Services& m_services;
    std::size_t m_currIndex = 0;
    Handle<DisplayObject> m_banner;
    std::vector<Choice> m_choices;
};

} // namespace virelle
