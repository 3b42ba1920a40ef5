#pragma once

#include <span>
#include <string_view>

namespace virelle {

/// Names one of the app's texts, as the language files do.
enum class StringKey {
#define KEY(name) name,
#include "core/language/StringKeys.inc"
#undef KEY
};

std::string_view nameOf(StringKey key);
std::span<const std::string_view> stringKeyNames();

} // namespace virelle
