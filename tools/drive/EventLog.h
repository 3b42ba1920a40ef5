#pragma once

#include "engine/base/Time.h"
#include "plugins/analytics/Analytics.h"

#include <optional>

namespace virelle {

struct Services;

/// Something that left the app: a note, a sound, an address, an analytics event. Only the members
/// of its type are set.
struct LogEvent {
    Milliseconds at{0};
    /// "noteOn", "noteOff", "control", "program", "playFile", "stopFile", "loadSoundFont",
    /// "effect", "openUrl" or "analytics".
    std::string type;
    std::optional<int> channel;
    std::optional<int> key;
    std::optional<int> velocity;
    std::optional<int> controller;
    std::optional<int> value;
    std::optional<int> program;
    std::string path;
    std::string url;
    std::string name;
    AnalyticsAttributes attributes;
};

/// Collects what the app sends out, each with the time on the driver's clock.
class EventLog : public Owner {
public:
    explicit EventLog(const Milliseconds& clock) : m_clock(clock) {}

    void listenTo(Services& services);
    void add(LogEvent event);
    std::vector<LogEvent> take() { return std::exchange(m_events, {}); }

private:
    const Milliseconds& m_clock;
    std::vector<LogEvent> m_events;
};

} // namespace virelle
