/*
 * Puts the JSON behind one shared pointer to const, so copies of a StoredData share a value.
 */
#include "core/store/StoredData.h"

#include <nlohmann/json.hpp>

namespace virelle {

StoredData::StoredData() : StoredData(Json::object()) {}

StoredData::StoredData(Json value, bool isTampered)
    : m_value(std::make_shared<const Json>(std::move(value))), m_isTampered(isTampered) {}

} // namespace virelle
