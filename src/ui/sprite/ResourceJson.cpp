/*
 * Reads and parses JSON from the resource folder, with one lookup behind both the lenient and the
 * strict call.
 */
#include "ui/sprite/ResourceJson.h"

#include "engine/Runtime.h"
#include "engine/graphics/PictureLibrary.h"
#include "engine/io/Files.h"

#include <nlohmann/json.hpp>

namespace virelle {

std::optional<Json> findResourceJson(const std::string& path) {
    const auto text = readFile(pictures().resources() / path);
    return text ? parseJson(*text) : std::nullopt;
}

Json readResourceJson(const std::string& path) {
    if (auto json = findResourceJson(path))
        return std::move(*json);
    // A file that is there but is not JSON ends here too.
    throw std::runtime_error("Cannot read " + path);
}

} // namespace virelle
