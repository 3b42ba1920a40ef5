#pragma once

#include "engine/io/Json.h"

#include <nlohmann/json.hpp>

// For building requests and files. It brings the whole JSON library: include it from .cpp only.

namespace virelle {

template <typename T>
void setIfPresent(Json& object, const char* key, const std::optional<T>& value) {
    if (value)
        object[key] = *value;
}

/// Names a row of the backend in a request.
inline Json getDatabasePointer(const std::string& objectId, const std::string& className) {
    return {{"__type", "Pointer"}, {"objectId", objectId}, {"className", className}};
}

inline Json userPointer(const std::string& uid) {
    return getDatabasePointer(uid, "_User");
}

} // namespace virelle
