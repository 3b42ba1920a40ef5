/*
 * Prints lines to stderr first and then signals them to listeners.
 */
#include "engine/system/Log.h"

#include <cstdio>

namespace virelle {

void Log::debug(std::string_view line) const {
    if (m_debugMode)
        print(line);
}

void Log::warning(std::string_view line) const {
    print(line);
}

void Log::print(std::string_view line) const {
    // A string_view need not end in a null character, so its length goes along.
    std::fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data());
    printed.emit(line);
}

} // namespace virelle
