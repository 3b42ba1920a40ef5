/*
 * Reads JSON from files and renders JSON values as indented text for the debug log. The rendering
 * recurses into nested values, with `level` carrying the depth.
 */
#include "core/JsonTools.h"

#include "engine/system/Log.h"

#include <nlohmann/json.hpp>

namespace virelle {

std::optional<Json> decodeFile(const Path& file, const Log& log) {
    const auto text = readFile(file);
    if (!text) {
        log.debug("Can not find " + file.string());
        return std::nullopt;
    }
    auto value = parseJson(*text);
    if (!value)
        log.debug(file.string() + " don't have data");
    return value;
}

std::optional<std::string> tableToString(const Json& table, int level, int maxLevel,
                                         std::string_view suffix) {
    if (level > maxLevel || !table.is_structured())
        return std::nullopt;
    // Level 1 has no indent and level 2 one tab. The clamp keeps a level below 1 from becoming a
    // huge unsigned count.
    const std::string indent(static_cast<std::size_t>(std::max(level - 1, 0)), '\t');
    // For nested values the calling level has already written the opening brace.
    std::string dump = level == 1 ? "{\n" : "";
    std::size_t remaining = table.size();
    for (const auto& [key, value] : table.items()) {
        // The last entry gets no comma. A nested value receives the separator as its suffix, so
        // that the comma lands after its closing brace.
        const char* const separator = --remaining > 0 ? "," : "";
        dump += indent + '\t' + (table.is_object() ? key + " = " : "");
        if (value.is_structured()) {
            dump += table.is_object() ? " {\n" : "{\n";
            dump += tableToString(value, level + 1, maxLevel, separator).value_or("nil");
        } else {
            dump += value.is_string() ? '"' + value.get<std::string>() + '"' : value.dump();
            dump += separator;
        }
        dump += '\n';
    }
    return dump + indent + '}' + std::string(suffix) + '\n';
}

void printTable(const Json& table, const Log& log, int level, int maxLevel) {
    // The dump is built only in debug mode, which spares other runs the work.
    if (log.debugMode())
        log.debug(tableToString(table, level, maxLevel).value_or("nil"));
}

} // namespace virelle
