/*
 * Keeps a small JSON record of update checks in memory and in the local store, and decides from it
 * whether a check may run. Call load() before recording anything: the whole record is written
 * back, so entries that were not read would be lost.
 */
#include "screens/shell/notices/PopupBookkeeping.h"

#include "core/store/LocalStore.h"
#include "engine/system/Calendar.h"

#include <nlohmann/json.hpp>

namespace virelle {

namespace {

constexpr char fileName[] = "ShowPopup";
constexpr int blockSeconds = 86'400;

} // namespace

PopupBookkeeping::PopupBookkeeping(LocalStore& store, const Calendar& calendar)
    : m_store(store), m_calendar(calendar) {}

void PopupBookkeeping::load() {
    m_record = m_store.loadData(fileName);
    // Stored data of another shape is dropped, so lookups by key have an object to work on.
    if (!m_record.value().isObject())
        m_record = {};
}

void PopupBookkeeping::save() {
    m_store.saveData(m_record.value().json(), fileName);
}

bool PopupBookkeeping::isOutOfPopupBlockTime(std::string_view key) const {
    const JsonView entry = m_record.value()[key];
    if (!entry.isPresent())
        return true;
    const auto time = entry["time"].number();
    // Exactly 86,400 seconds still blocks: a time of 1,000 is free from 87,401. An entry without a
    // numeric time blocks too, as does a clock set back before it.
    return time && m_calendar.nowInSeconds() - *time > blockSeconds && !isDisabled(key);
}

void PopupBookkeeping::recordUpdateCheck() {
    // The new entry replaces the old one whole, so without this test it would erase the "disabled"
    // flag.
    if (!isDisabled(checkUpdate))
        saveUpdateEntry({{"time", m_calendar.nowInSeconds()}});
}

void PopupBookkeeping::disableUpdateCheck() {
    saveUpdateEntry(
        {{"time", m_calendar.nowInSeconds()}, {"deltaTime", blockSeconds}, {"disabled", true}});
}

bool PopupBookkeeping::isDisabled(std::string_view key) const {
    return m_record.value()[key]["disabled"].flag().value_or(false);
}

void PopupBookkeeping::saveUpdateEntry(Json entry) {
    Json record = m_record.value().json();
    record[checkUpdate] = std::move(entry);
    m_record = StoredData(std::move(record));
    save();
}

} // namespace virelle
