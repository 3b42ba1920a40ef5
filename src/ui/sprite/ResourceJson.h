#pragma once

#include "engine/io/Json.h"

namespace virelle {

/// A JSON file of the resource folder. Nothing when it is missing or not JSON.
std::optional<Json> findResourceJson(const std::string& path);
/// The same for a file that the app cannot do without: throws instead.
Json readResourceJson(const std::string& path);

} // namespace virelle
