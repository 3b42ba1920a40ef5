#pragma once

#include "core/settings/SettingValues.h"
#include "core/store/StoredData.h"

namespace virelle {

class LocalStore;

/// The player's settings and their file. Whoever changes one saves right after:
///
///     core.settings.handOption = Hand::Left;
///     core.settings.saveSettings();
class ApplicationSettings : public SettingValues {
public:
    explicit ApplicationSettings(LocalStore& store) : m_store(store) {}
    ApplicationSettings(const ApplicationSettings&) = delete;
    ApplicationSettings& operator=(const ApplicationSettings&) = delete;

    /// A file that fails its check gives the defaults, and so does any one unreadable value.
    void loadSettings();
    void saveSettings();

    bool isLeftHanded() const { return handOption == Hand::Left; }

private:
    LocalStore& m_store;
    /// What the file holds, so that a save keeps the keys of another version of the app.
    StoredData m_stored;
};

} // namespace virelle
