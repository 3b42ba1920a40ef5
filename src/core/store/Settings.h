#pragma once

#include "engine/io/Json.h"

#include <memory>

namespace virelle {

class LocalStore;

/// A free-form key/value store in a plain file, for values that have no place among the typed
/// ApplicationSettings. Making one loads it.
class Settings {
public:
    explicit Settings(LocalStore& store);
    ~Settings();

    /// Whether this is the first time that it has been loaded on this device.
    bool firstRun() const { return m_firstRun; }

    Json get(const std::string& key, const Json& fallback) const;
    void set(const std::string& key, const Json& value, bool shouldSave = false);
    void save();

private:
    LocalStore& m_store;
    std::unique_ptr<Json> m_values;
    bool m_firstRun;
};

} // namespace virelle
