#pragma once

#include "engine/base/Callback.h"
#include "engine/display/Group.h"

namespace virelle {

class AndroidDialog;
class InputField;
class TickButton;
class Ui;

/// Asks for the title and the artist of a song that is to be published, and for the player's
/// consent to the terms. It serves one attempt and then removes itself; uploading is the caller's.
class PopupPublishSong : public Group {
public:
    struct Options {
        std::string songTitle;
    };

    PopupPublishSong(Ui& ui, const Options& options);

    /// Once the dialog has closed: the title, never empty, and the artist if one was given.
    Signal<const std::string&, const std::optional<std::string>&> performUpload;

    void show();
    void hide(Action done = {});

private:
    InputField& createTextBox(double y, const std::string& text, const std::string& placeholder,
                              Color color);
    void createPolicyText(Ui& ui);
    DisplayObject& addPolicyLine(const std::string& text, Point start);
    void addTermsLink(Ui& ui, Point start);
    DisplayObject& addMissingIndicator(double y);
    void createDialog(Ui& ui);
    void onPerformAction(std::size_t button);

    Group& m_bodyGroup;
    InputField& m_nameBox;
    InputField& m_authorBox;
    TickButton& m_tickButton;
    DisplayObject& m_titleMissingIndicator;
    DisplayObject& m_policyMissingIndicator;
    Handle<AndroidDialog> m_popup;
};

} // namespace virelle
