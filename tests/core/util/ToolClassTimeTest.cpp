/*
 * Pins how the client turns clock readings and Unix timestamps into seconds and date texts. The
 * tests set up an environment, then the clock or time zone they need, and compare exact results.
 * The main concern is capital Y in date patterns: ToolClass reads it as the calendar year, while
 * the platform's formatter reads it as the week-based year, so the two differ around New Year.
 */
#include "api/legacy/NetworkTool.h"
#include "core/util/ToolClass.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/DateFormatter.h"
#include "platform/foundation/DeviceProfile.h"
#include "tests/support/TestEnvironment.h"

#include <gtest/gtest.h>

namespace {

// 2024-12-30 12:00 in Asia/Shanghai: a Monday that already lies in week 1 of 2025.
constexpr std::int64_t lastMondayOf2024 = 1735531200;

TEST(ToolClassTime, CurrentTimeDropsTheFraction)
{
    TestSupport::TestEnvironment environment;
    // Rounding to the nearest second would give 1700000001 here.
    Fnd::Clock::main().setWallTime(1700000000.9);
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
    // Timestamp 0 reads 08:00 because the environment's time zone is eight hours ahead of UTC. The
    // row with a quoted 'Y' checks that the quoted letter stays literal text while the pattern
    // letters beside it become 2024.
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
    // Timestamp 0 now reads eight hours earlier than in the table above: the zone comes from the
    // device profile and is not fixed.
    Fnd::DeviceProfile::current().setTimeZoneId("UTC");
    EXPECT_EQ(ToolClass::getDateFromTimestamp(0, "yyyy-MM-dd HH:mm"), "1970-01-01 00:00");
}

TEST(ToolClassTime, TodaysDateTextUsesTheCalendarYear)
{
    TestSupport::TestEnvironment environment;
    // With the week-based year this day would read 2025-12-30.
    Fnd::Clock::main().setWallTime(lastMondayOf2024);
    EXPECT_EQ(NetworkTool::currentDateStr(), "2024-12-30");
}

}
