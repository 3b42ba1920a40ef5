#pragma once

#include "core/settings/SettingValues.h"
#include "ui/popup/Popup.h"

namespace virelle {

class DropDownMenu;
class SoundFontBlock;
struct Services;

/// The settings screen, over a play scene, which keeps it. Each change is saved at once, and then
/// signalled; the listeners read the new value from the settings.
class SettingsPopup : public Popup {
public:
    explicit SettingsPopup(Services& services);

    Signal<> changeHandOption;
    Signal<> changeStringOption;
    Signal<> onSelectNotenameType;
    Signal<> onLoadSoundfont;
    /// The player has closed it.
    Signal<> closeSettingPopup;

    void show(Action done = {}) override;
    /// Reports to analytics what has changed since the opening.
    void hide(Action done = {}) override;
    bool onKeyEvent() override;

private:
    struct Snapshot {
        Hand handOption = Hand::Right;
        std::optional<StringsPosition> stringOptIndex;
        int noteNamingIndex = 0;
    };

    void addHeading(const std::string& text, Point bottomCentre);
    void addHandOption();
    void addStringPositions();
    void addSoundFont();
    void addNotifications();
    DropDownMenu& addNoteNames();
    void saveAndSignal(const Signal<>& change);
    void logChanges() const;

    Services& m_services;
    Handle<SoundFontBlock> m_soundFont;
    Snapshot m_atOpening;
};

} // namespace virelle
