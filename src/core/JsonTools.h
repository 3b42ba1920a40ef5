#pragma once

#include "engine/io/Files.h"
#include "engine/io/Json.h"

namespace virelle {

class Log;

/// A file's JSON. Nothing, and a debug line, when the file is missing or holds none.
std::optional<Json> decodeFile(const Path& file, const Log& log);

/// An indented dump of an object or an array, for debugging. Nothing for any other value, or when
/// `level` is beyond `maxLevel`. The suffix follows the closing brace.
std::optional<std::string> tableToString(const Json& table, int level = 1, int maxLevel = 10,
                                         std::string_view suffix = {});
/// Prints that dump in debug mode.
void printTable(const Json& table, const Log& log, int level = 1, int maxLevel = 10);

} // namespace virelle
