#pragma once

#include <string>
#include <string_view>

namespace virelle {

/// The text of a meta event as UTF-8. Programs on Windows, and older ones, write texts in their
/// code page, so bytes that are valid UTF-8 stay as they are and anything else is read as
/// Windows-1252, the superset of Latin-1 that Windows writes. Its five unassigned bytes read as
/// U+FFFD, the replacement character.
std::string utf8OrWindows1252(std::string_view bytes);

} // namespace virelle
