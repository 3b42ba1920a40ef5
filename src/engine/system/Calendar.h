#pragma once

#include <cstdint>
#include <functional>

namespace virelle {

/// A moment in milliseconds since the epoch.
using EpochMilliseconds = std::int64_t;

/// A moment as a calendar and a clock show it. Months and days count from 1.
struct DateTime {
    int year = 0;
    int month = 0;
    int day = 0;
    int dayOfYear = 0;
    int hour = 0;
    int minute = 0;
    int second = 0;
};

/// The date and the time of day. For spans and animations there is the runtime's clock.
class Calendar {
public:
    using Source = std::function<EpochMilliseconds()>;

    /// Without a source it follows the system's clock.
    explicit Calendar(Source source = {});

    EpochMilliseconds now() const;
    std::int64_t nowInSeconds() const { return now() / 1000; }
    DateTime local() const { return toLocal(now()); }
    DateTime utc() const { return toUtc(now()); }

    static DateTime toLocal(EpochMilliseconds moment);
    static DateTime toUtc(EpochMilliseconds moment);

private:
    Source m_source;
};

} // namespace virelle
