#pragma once

#include "engine/io/Files.h"
#include "ui/popup/Popup.h"

namespace virelle {

class ActionZoomButton;
class InputField;

/// Asks for the name of a recording. Only its two buttons close it, and then it is gone.
class SaveRecordPopup : public Popup {
public:
    /// The name that it proposes is that of no file in `folder`, where the recording is to go; a
    /// name that the player types may be one.
    SaveRecordPopup(Ui& ui, const Path& folder);

    /// With the file's name, which ends in ".mid".
    Signal<const std::string&> saveRecord;
    Signal<> deleteRecord;

    bool onKeyEvent() override { return true; }

    /// The file name for what was typed, or nothing when that cannot name a file.
    static std::optional<std::string> checkFilename(const std::string& text);

private:
    void addNameField(const Path& folder);
    void addButtons();
    ActionZoomButton& addButton(const std::string& label, double textRight);
    void save();

    InputField* m_nameField = nullptr;
};

} // namespace virelle
