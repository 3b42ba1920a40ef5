#pragma once

#include "drive/EventLog.h"
#include "engine/io/Files.h"

namespace virelle::test {

/// What a log holds for the ear: the names of the files started, "stop" for each that was stopped,
/// and the keys that were struck.
inline std::vector<std::string> soundsIn(const std::vector<LogEvent>& log) {
    std::vector<std::string> sounds;
    for (const LogEvent& event : log) {
        if (event.type == "playFile")
            sounds.push_back(Path(event.path).filename());
        else if (event.type == "stopFile")
            sounds.push_back("stop");
        else if (event.type == "noteOn")
            sounds.push_back(std::to_string(event.key.value()));
    }
    return sounds;
}

} // namespace virelle::test
