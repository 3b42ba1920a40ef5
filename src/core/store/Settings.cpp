/*
 * Holds one JSON object in memory, loaded from its file on construction and written back whole by
 * save. A separate marker file, of which only the existence counts, tells the first run from later
 * ones.
 */
#include "core/store/Settings.h"

#include "core/store/LocalStore.h"

#include <nlohmann/json.hpp>

namespace virelle {

namespace {

constexpr char fileName[] = "setting.txt";
constexpr char markerName[] = ".data.cnt";

} // namespace

Settings::Settings(LocalStore& store)
    : m_store(store), m_values(std::make_unique<Json>(Json::object())),
      m_firstRun(!store.fileExists(markerName)) {
    const StoredData stored = store.loadData(fileName);
    // Anything but an object is dropped, because set indexes by key, which nlohmann::json rejects
    // on an array or a number.
    if (stored.value().isObject())
        *m_values = stored.value().json();
    if (m_firstRun)
        store.saveData(Json::array({"1"}), markerName);
}

Settings::~Settings() = default;

Json Settings::get(const std::string& key, const Json& fallback) const {
    const JsonView value = JsonView(*m_values)[key];
    return value.isPresent() ? value.json() : fallback;
}

void Settings::set(const std::string& key, const Json& value, bool shouldSave) {
    (*m_values)[key] = value;
    if (shouldSave)
        save();
}

void Settings::save() {
    m_store.saveData(*m_values, fileName);
}

} // namespace virelle
