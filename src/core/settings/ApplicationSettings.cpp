/*
 * Moves the settings between memory and their protected file. A save merges the values into the
 * JSON last loaded or saved, so loading has to come first for the file's other keys to survive.
 */
#include "core/settings/ApplicationSettings.h"

#include "core/settings/SettingsJson.h"
#include "core/store/LocalStore.h"

#include <nlohmann/json.hpp>

namespace virelle {

namespace {

constexpr char fileName[] = "Settings";

} // namespace

void ApplicationSettings::loadSettings() {
    m_stored = m_store.loadData(fileName, Protection::Protected);
    static_cast<SettingValues&>(*this) = readSettings(m_stored.trusted());
}

void ApplicationSettings::saveSettings() {
    m_stored = StoredData(writeSettings(*this, m_stored.trusted()));
    m_store.saveData(m_stored.value().json(), fileName, Protection::Protected);
}

} // namespace virelle
