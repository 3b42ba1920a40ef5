#pragma once

#include "ui/popup/Popup.h"

namespace virelle {

class ActionZoomButton;
class InputField;

/// Asks for the name of a recording. Only its two buttons close it, and then it is gone.
class SaveRecordPopup : public Popup {
public:
    explicit SaveRecordPopup(Ui& ui);

    /// With the file's name, which ends in ".mid".
    Signal<const std::string&> saveRecord;
    Signal<> deleteRecord;

    bool onKeyEvent() override { return true; }

    /// The file name for what was typed, or nothing when that cannot name a file.
    static std::optional<std::string> checkFilename(const std::string& text);

private:
    void addNameField();
    void addButtons();
    ActionZoomButton& addButton(const std::string& label, double textRight);
    void save();

    InputField* m_nameField = nullptr;
};

} // namespace virelle
