#include "online/firebase/DatabasePath.h"

#include "engine/net/Url.h"

#include <algorithm>

namespace virelle {

namespace {

constexpr std::string_view forbidden = ".$#[]/";

bool isControl(char c) {
    const auto byte = static_cast<unsigned char>(c);
    return byte < 0x20 || byte == 0x7f;
}

} // namespace

bool DatabasePath::isValidKey(std::string_view key) {
    return !key.empty() && std::ranges::none_of(key, [](char c) {
        return isControl(c) || forbidden.find(c) != std::string_view::npos;
    });
}

std::optional<DatabasePath> DatabasePath::of(std::initializer_list<std::string_view> keys) {
    DatabasePath path;
    for (const std::string_view key : keys) {
        if (!isValidKey(key))
            return std::nullopt;
        path.m_keys.emplace_back(key);
    }
    return path;
}

std::optional<DatabasePath> DatabasePath::parse(std::string_view path) {
    DatabasePath parsed;
    for (std::size_t start = 0; start <= path.size();) {
        const std::size_t end = std::min(path.find('/', start), path.size());
        const std::string_view key = path.substr(start, end - start);
        if (!isValidKey(key))
            return std::nullopt;
        parsed.m_keys.emplace_back(key);
        start = end + 1;
    }
    return parsed;
}

std::string DatabasePath::songKey(std::string_view songId) {
    std::string key(songId);
    std::ranges::replace_if(
        key, [](char c) { return forbidden.find(c) != std::string_view::npos; }, '_');
    return key;
}

std::string DatabasePath::encoded() const {
    std::string path;
    for (const std::string& key : m_keys)
        path += (path.empty() ? "" : "/") + percentEncode(key);
    return path;
}

} // namespace virelle
