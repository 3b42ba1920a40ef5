/*
 * Small launchers that exercise date conversion, a character filter and the note table. The date
 * check does the most: it parses a fixed time stamp, turns it into seconds and back, and then
 * prints the present time and a later one. The results are printed for a reader to judge, and
 * nothing here compares them with expected values.
 */
#include "engine/Platform.h"
#include "music/ViolinNotes.h"
#include "screens/Services.h"
#include "screens/harness/Harness.h"
#include "screens/harness/Launchers.h"

#include <algorithm>
#include <ctime>
#include <regex>

namespace virelle {

namespace {

// In seconds, as it is added to a time_t: 12 * 86400.
constexpr std::int64_t twelveDays = 1'036'800;

std::string dateTable(const std::tm& date) {
    // A tm counts years from 1900 and months from 0, so 116 and 1 print as 2016 and 2.
    // parseTimeStamp() does the reverse.
    return printLine("year", date.tm_year + 1900, "month", date.tm_mon + 1, "day", date.tm_mday,
                     "hour", date.tm_hour, "min", date.tm_min, "sec", date.tm_sec);
}

/// Digit runs separated by "-", a blank and ":", then a blank, "Z" or a sign and an offset.
std::optional<std::tm> parseTimeStamp(const std::string& text, long& offsetSeconds) {
    // Static, so that the expression is compiled on the first call only.
    static const std::regex form(
        R"((\d+)-(\d+)-(\d+) (\d+):(\d+):(\d+)[ Z]?([+-])?(\d\d):?(\d\d)?)");
    std::smatch match;
    if (!std::regex_search(text, match, form))
        return std::nullopt;
    std::tm date{};
    date.tm_year = std::stoi(match[1]) - 1900;
    date.tm_mon = std::stoi(match[2]) - 1;
    date.tm_mday = std::stoi(match[3]);
    date.tm_hour = std::stoi(match[4]);
    date.tm_min = std::stoi(match[5]);
    date.tm_sec = std::stoi(match[6]);
    // A missing sign compares as an empty string and counts as plus.
    const int sign = match[7] == "-" ? -1 : 1;
    // "-05:30" gives -(5 * 3600 + 30 * 60) = -19800. The minutes may be missing, and stoi throws
    // on an empty string, hence the "0".
    offsetSeconds = match[8].matched
                        ? sign * (std::stoi(match[8]) * 3600 +
                                  std::stoi(match[9].str().empty() ? "0" : match[9].str()) * 60)
                        : 0;
    return date;
}

void dateArithmetic(Harness& harness) {
    long offset = 0;
    const auto stamp = parseTimeStamp("2016-02-16 09:26:36 +0000", offset);
    if (!stamp)
        return harness.print("date not understood");
    std::tm date = *stamp;
    harness.print(dateTable(date));
    // timegm reads the fields as UTC, so the offset has to come off: 09:26 at +0200 is 07:26 in
    // UTC.
    const std::time_t seconds = timegm(&date) - offset;
    harness.print(static_cast<std::int64_t>(seconds));
    std::tm back{};
    gmtime_r(&seconds, &back);
    harness.print(dateTable(back));

    // The division brings the calendar's value to the seconds that time_t needs here.
    const std::time_t now =
        static_cast<std::time_t>(harness.services().platform.calendar.now() / 1000);
    std::tm local{};
    localtime_r(&now, &local);
    harness.print(dateTable(local));
    harness.print(static_cast<std::int64_t>(now));
    // Adds a fixed number of seconds, not calendar days, so the local hour can differ by one when
    // the clocks change in between.
    const std::time_t later = now + twelveDays;
    harness.print(static_cast<std::int64_t>(later));
    localtime_r(&later, &local);
    harness.print(dateTable(local));
}

void pattern(Harness& harness) {
    std::string text = "A3#";
    // Only digits go, so "A3#" becomes "A#". isdigit needs the unsigned char, as it is undefined
    // for negative values.
    std::erase_if(text, [](unsigned char c) { return std::isdigit(c); });
    harness.print("test string pattern = ", text);
}

void noteNames(Harness&) {
    // The table is fetched and dropped, so this launcher prints nothing.
    [[maybe_unused]] const auto names = ViolinNotes().getNotesData();
}

} // namespace

std::vector<Launcher> checkLaunchers() {
    return {
        {"date-arithmetic", dateArithmetic},
        {"pattern", pattern},
        {"note-names", noteNames},
    };
}

} // namespace virelle
