/*
 * Checks the text, time and dump helpers by comparing their results with fixed values. The time
 * functions read a Calendar built on a clock callback, so the tests choose the moment themselves;
 * the time zone belongs to the process and is therefore changed in a child process.
 */
#include "core/Utilities.h"

#include "core/JsonTools.h"

#include <gmock/gmock.h>
#include <nlohmann/json.hpp>

#include <cstdlib>
#include <ctime>

namespace virelle::test {
namespace {

// Some rows hide a rule. url_decode turns "%2520" first into "%20" and then into a space, and
// leaves malformed escapes such as "%-1" alone. decode_name decodes, takes the part after the
// first bar and cuts it to 3 characters, not bytes: "é" is two bytes but counts once.
TEST(Utilities, ShapeTexts) {
    const std::pair<std::optional<std::string>, const char*> cases[] = {
        {removeInvalidSymbol("a.b#c$d[e]f"), "a_b_c_d_e_f"},
        {checkFileExtension("a.midi"), "a.midi.mid"},
        {checkFileExtension("a.mid"), "a.mid"},
        {replacePhotoURL("https://h/photo.jpg"), "https://h/s96/photo.jpg"},
        {replacePhotoURL("https://h/s96/photo.jpg"), "https://h/s96/photo.jpg"},
        {getStandardText("éTUDE"), "Étude"},
        {url_encode("é a.b\n"), "%C3%A9%20a%2Eb%0D%0A"},
        {url_decode("a+b%2520c%21%0D%0A100% %-1"), "a b c!\n100% %-1"},
        {decode_name("7%7C%C3%A9mile%7Cx", 3), "émi"},
        {decode_name("7|Anna"), "Anna"},
        {decode_number("123"), "123"},
        {decode_number("1234567"), "1.234.567"},
    };
    for (const auto& [actual, expected] : cases)
        EXPECT_EQ(actual, expected);
    // Empty parts at the start and in the middle are kept, but the one after the last comma is
    // dropped.
    EXPECT_THAT(split(",a,,b,", ","), testing::ElementsAre("a", "", "b"));
    EXPECT_TRUE(split("", ",").empty());
}

TEST(Utilities, TheDayEndsAtMidnightUtc) {
    // A multiple of 86,400,000, thus exactly midnight UTC, when a whole day remains. One
    // millisecond earlier the answer is 1 second, not 0.
    EpochMilliseconds now = 1'773'532'800'000;
    const Calendar calendar([&] { return now; });
    EXPECT_EQ(getTimeRemainOfDayInSec(calendar), 86'400);
    EXPECT_EQ(calendar.utc().dayOfYear, 74);
    now -= 1;
    EXPECT_EQ(getTimeRemainOfDayInSec(calendar), 1);
}

TEST(Utilities, OnlyTheDayOfTheYearFollowsTheTimeZone) {
    // The zone is the whole process's, so another process takes it.
    const auto checkNineHoursEast = [] {
        // In the POSIX notation "JST-9" lies nine hours ahead of UTC: 23:00 UTC is already 08:00
        // of the next day there, while 3600 seconds remain of the UTC day.
        setenv("TZ", "JST-9", 1);
        tzset();
        constexpr EpochMilliseconds anHourBeforeDay74 = 1'773'529'200'000;
        const Calendar calendar([] { return anHourBeforeDay74; });
        // The child's exit code carries the result: 0 when all three values hold, 1 otherwise.
        std::_Exit(getUtcTimeInMilis(calendar) != anHourBeforeDay74 ||
                   getTimeRemainOfDayInSec(calendar) != 3600 || getDayOfYear(calendar) != 74);
    };
    EXPECT_EXIT(checkNineHoursEast(), testing::ExitedWithCode(0), "");
}

TEST(Utilities, DumpsNestedTablesDownToALimit) {
    // Objects and lists both print in braces. The list under "a" is written out, but [2] lies one
    // level deeper and shows as nil.
    EXPECT_EQ(tableToString(Json::parse(R"({"a": [1, [2]], "b": "x"})"), 1, 2),
              "{\n\ta =  {\n\t\t1,\n\t\t{\nnil\n\t},\n\n\tb = \"x\"\n}\n");
}

} // namespace
} // namespace virelle::test
