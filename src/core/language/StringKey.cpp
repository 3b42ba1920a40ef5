/*
 * Builds the key names from the same include as the enum, so a key's value is its index here.
 */
#include "core/language/StringKey.h"

namespace virelle {

namespace {

constexpr std::string_view names[] = {
#define KEY(name) #name,
#include "core/language/StringKeys.inc"
#undef KEY
};

} // namespace

std::string_view nameOf(StringKey key) {
    return names[static_cast<std::size_t>(key)];
}

std::span<const std::string_view> stringKeyNames() {
    return names;
}

} // namespace virelle
