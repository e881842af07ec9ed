/*
 * Checks the clock and date helpers of ToolClass, and the date text of NetworkTool, which follows
 * the same calendar-year rule. Most tests use a day on which the calendar year (2024) and the
 * week-based year (2025) differ, so mixing up the two shows at once. The last test runs in its own
 * process to see whether formatting has loaded ICU.
 */
#include "api/legacy/NetworkTool.h"
#include "kernel/util/ToolClass.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/DateFormatter.h"
#include "platform/foundation/DeviceProfile.h"
#include "platform/foundation/IcuLibrary.h"
#include "tests/support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

// 2024-12-30 12:00 in Asia/Shanghai: a Monday that already lies in week 1 of 2025.
constexpr std::int64_t lastMondayOf2024 = 1735531200;

TEST(ToolClassTime, CurrentTimeDropsTheFraction)
{
    TestSupport::TestEnvironment environment;
    Fnd::Clock::main().setWallTime(1700000000.9);
    // The .9 tells cutting off from rounding, which would give 1700000001.
    EXPECT_EQ(ToolClass::getCurrentTime(), 1700000000);
    // Past 2038: 64-bit seconds.
    Fnd::Clock::main().setWallTime(4102444800.5);
    EXPECT_EQ(ToolClass::getCurrentTime(), 4102444800);
}

TEST(ToolClassTime, DatePatternsUseTheCalendarYear)
{
    TestSupport::TestEnvironment environment;
    struct Case {
        std::int64_t seconds;
        const char* pattern;
        const char* expected;
    };
    // "YYYY" and "YY" must give 2024 and 24 here, although read as week-based years they would
    // give 2025 and 25. In "'Y'YYYY" the quoted Y is literal text and has to survive that
    // treatment. Second 0 shows as 08:00 because the environment's zone is eight hours ahead of
    // UTC.
    const Case cases[] = {
        { 0, "yyyy-MM-dd", "1970-01-01" },
        { 0, "HH:mm", "08:00" },
        { lastMondayOf2024, "yyyy-MM-dd", "2024-12-30" },
        { lastMondayOf2024, "YYYY-MM-dd", "2024-12-30" },
        { lastMondayOf2024, "YYYY-MM-dd HH:mm:ss", "2024-12-30 12:00:00" },
        { lastMondayOf2024, "YY-MM-dd HH:mm", "24-12-30 12:00" },
        { lastMondayOf2024, "YYYY/MM/dd", "2024/12/30" },
        { lastMondayOf2024, "MM月dd日 HH:mm", "12月30日 12:00" },
        { lastMondayOf2024, "（MM-dd HH:mm）", "（12-30 12:00）" },
        { lastMondayOf2024, "'Y'YYYY", "Y2024" },
        { 4102444800, "yyyy-MM-dd HH:mm", "2100-01-01 08:00" },
    };
    for (const auto& c : cases)
        EXPECT_EQ(ToolClass::getDateFromTimestamp(c.seconds, c.pattern), c.expected) << c.pattern << " at " << c.seconds;
    // The platform's formatter itself stays faithful to the week-based year.
    EXPECT_EQ(Fnd::DateFormatter::format(lastMondayOf2024, "YYYY-MM-dd"), "2025-12-30");
}

TEST(ToolClassTime, DatesFollowTheDeviceTimeZone)
{
    TestSupport::TestEnvironment environment;
    Fnd::DeviceProfile::current().setTimeZoneId("UTC");
    // The same second 0 reads 08:00 in the environment's own zone, so the zone must come from the
    // device profile at the time of the call.
    EXPECT_EQ(ToolClass::getDateFromTimestamp(0, "yyyy-MM-dd HH:mm"), "1970-01-01 00:00");
}

TEST(ToolClassTime, TodaysDateTextUsesTheCalendarYear)
{
    TestSupport::TestEnvironment environment;
    Fnd::Clock::main().setWallTime(lastMondayOf2024);
    EXPECT_EQ(NetworkTool::currentDateStr(), "2024-12-30");
}

// The screens' patterns in the profile's zone leave ICU unloaded; a pattern with a name in it
// loads it. 0 when so, else the step that failed.
int screenPatternsWithoutIcu()
{
    TestSupport::TestEnvironment environment;
    const bool formatted = ToolClass::getDateFromTimestamp(lastMondayOf2024, "YYYY-MM-dd") == "2024-12-30"
        && ToolClass::getDateFromTimestamp(lastMondayOf2024, "MM-dd") == "12-30"
        && ToolClass::getDateFromTimestamp(lastMondayOf2024, "HH:mm") == "12:00"
        && ToolClass::getDateFromTimestamp(lastMondayOf2024, "yyyy-MM-dd HH:mm") == "2024-12-30 12:00";
    if (!formatted)
        return 1;
    // Has to come before the weekday pattern below, which loads ICU itself and would make this
    // check meaningless.
    if (Fnd::IcuLibrary::isLoaded())
        return 2;
    const bool named = ToolClass::getDateFromTimestamp(lastMondayOf2024, "EEEE") == "星期一";
    return named && Fnd::IcuLibrary::isLoaded() ? 0 : 3;
}

// In a fresh process, where nothing has loaded ICU yet.
TEST(ToolClassTimeDeathTest, ScreenPatternsLeaveIcuUnloaded)
{
    // The "threadsafe" style starts the test program anew for the child, where a plain fork would
    // inherit an ICU already loaded by another test. The exit code carries the failed step out of
    // the child.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(std::exit(screenPatternsWithoutIcu()), testing::ExitedWithCode(0), "");
}

}
