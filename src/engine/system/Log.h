#pragma once

#include "engine/base/Signal.h"

#include <string_view>

namespace virelle {

/// Lines for developers, on stderr. Keys and tokens never go here.
class Log {
public:
    explicit Log(bool debugMode) : m_debugMode(debugMode) {}

    bool debugMode() const { return m_debugMode; }

    /// Prints in debug mode only.
    void debug(std::string_view line) const;
    /// Prints always: something was lost or could not be done.
    void warning(std::string_view line) const;

    /// Every line that is printed.
    Signal<std::string_view> printed;

private:
    void print(std::string_view line) const;

    bool m_debugMode;
};

} // namespace virelle
