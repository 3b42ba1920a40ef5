/*
 * Reads the current time from an injected source or the system's clock, and breaks moments down
 * into calendar fields with one helper for local time and UTC.
 */
#include "engine/system/Calendar.h"

#include <chrono>
#include <ctime>

namespace virelle {

namespace {

DateTime breakDown(EpochMilliseconds moment, std::tm* (*convert)(const std::time_t*, std::tm*)) {
    const std::time_t seconds = moment / 1000;
    std::tm fields{};
    convert(&seconds, &fields);
    // The C library counts years from 1900 and months and days of the year from 0, so tm_year 124
    // with tm_mon 0 becomes January 2024.
    return {.year = fields.tm_year + 1900,
            .month = fields.tm_mon + 1,
            .day = fields.tm_mday,
            .dayOfYear = fields.tm_yday + 1,
            .hour = fields.tm_hour,
            .minute = fields.tm_min,
            .second = fields.tm_sec};
}

} // namespace

Calendar::Calendar(Source source) : m_source(std::move(source)) {}

EpochMilliseconds Calendar::now() const {
    if (m_source)
        return m_source();
    const auto sinceEpoch = std::chrono::system_clock::now().time_since_epoch();
    return std::chrono::duration_cast<std::chrono::milliseconds>(sinceEpoch).count();
}

DateTime Calendar::toLocal(EpochMilliseconds moment) {
    return breakDown(moment, localtime_r);
}

DateTime Calendar::toUtc(EpochMilliseconds moment) {
    return breakDown(moment, gmtime_r);
}

} // namespace virelle
