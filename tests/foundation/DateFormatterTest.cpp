#include "platform/foundation/DateFormatter.h"
#include "platform/foundation/DeviceProfile.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

namespace {

// The host's zone must never reach a formatter: run this whole binary with TZ=UTC, which
// differs from the device profile's Asia/Shanghai by eight hours.
const bool s_dateFormatterHostZone = [] {
    ::setenv("TZ", "UTC", 1);
    ::tzset();
    return true;
}();

constexpr int64_t kDateFormatterMarch5th = 1614899289; // 2021-03-05 07:08:09 in Asia/Shanghai (Friday)

struct DateFormatterPatternCase {
    const char* pattern;
    const char* expected;
};

TEST(DateFormatter, FormatsEveryPatternOfTheScreensInTheDeviceZone)
{
    TestSupport::TestEnvironment test;
    ASSERT_TRUE(s_dateFormatterHostZone);
    const DateFormatterPatternCase cases[] = {
        { "MM-dd HH:mm", "03-05 07:08" },
        { "yyyy-MM-dd", "2021-03-05" },
        { "YYYY-MM-dd", "2021-03-05" },
        { "MM月dd日 HH:mm", "03月05日 07:08" },
        { "MM月dd日", "03月05日" },
        { "YYYY-MM-dd HH:mm:ss", "2021-03-05 07:08:09" },
        { "yyyy-MM-dd HH:mm:ss", "2021-03-05 07:08:09" },
        { "yyyy-MM-dd HH:mm", "2021-03-05 07:08" },
        { "YYYY-MM-dd HH:mm", "2021-03-05 07:08" },
        { "yy-MM-dd HH:mm", "21-03-05 07:08" },
        { "YY-MM-dd HH:mm", "21-03-05 07:08" },
        { "MM-dd HH:mm:ss", "03-05 07:08:09" },
        { "（MM-dd HH:mm）", "（03-05 07:08）" },
        { "YYYY/MM/dd", "2021/03/05" },
        { "yyyy/MM/dd HH:mm:ss", "2021/03/05 07:08:09" },
        { "HH:mm:ss", "07:08:09" },
        { "HH:mm", "07:08" },
        { "MM-dd", "03-05" },
        { "yyyy", "2021" },
        { "YYYY", "2021" },
        { "MM", "03" },
        { "dd", "05" },
        // Longer than the first buffer ICU writes into.
        { "yyyy-MM-dd HH:mm:ss 'and' yyyy-MM-dd HH:mm:ss 'and' yyyy-MM-dd HH:mm:ss 'and' yyyy-MM-dd",
            "2021-03-05 07:08:09 and 2021-03-05 07:08:09 and 2021-03-05 07:08:09 and 2021-03-05" },
    };
    for (auto& c : cases)
        EXPECT_EQ(Fnd::DateFormatter::format(kDateFormatterMarch5th, c.pattern), c.expected) << c.pattern;
}

TEST(DateFormatter, UpperCaseYearIsTheWeekBasedYear)
{
    TestSupport::TestEnvironment test;
    struct {
        int64_t seconds;
        const char* calendar; // "yyyy-MM-dd"
        const char* weekBased; // "YYYY-MM-dd"
    } cases[] = {
        { 1609128000, "2020-12-28", "2021-12-28" }, // Monday of the week holding 2021-01-01
        { 1609430400, "2021-01-01", "2021-01-01" }, // midnight in Shanghai, still 2020-12-31 in UTC
        { 1577592000, "2019-12-29", "2019-12-29" }, // Sunday: the last day of a week of 2019 (weeks start on Monday)
        { 1577678400, "2019-12-30", "2020-12-30" }, // the next Monday starts week 1 of 2020
        { 1609646400, "2021-01-03", "2021-01-03" },
    };
    for (auto& c : cases) {
        EXPECT_EQ(Fnd::DateFormatter::format(c.seconds, "yyyy-MM-dd"), c.calendar) << c.seconds;
        EXPECT_EQ(Fnd::DateFormatter::format(c.seconds, "YYYY-MM-dd"), c.weekBased) << c.seconds;
    }
}

TEST(DateFormatter, UsesTheProfilesZoneAndSixtyFourBitTimes)
{
    TestSupport::TestEnvironment test;
    EXPECT_EQ(Fnd::DateFormatter::format(0, "yyyy-MM-dd HH:mm"), "1970-01-01 08:00");
    EXPECT_EQ(Fnd::DateFormatter::format(-1, "yyyy-MM-dd HH:mm:ss"), "1970-01-01 07:59:59");
    EXPECT_EQ(Fnd::DateFormatter::format(int64_t { 4102444800 }, "yyyy-MM-dd HH:mm"), "2100-01-01 08:00");
    EXPECT_EQ(Fnd::DateFormatter("yyyy").stringFromSeconds(int32_t { 0 }), "1970");

    // A zone change of the profile reaches formatters that were already cached.
    test.env().get<Fnd::DeviceProfile>().setTimeZoneId("America/New_York");
    EXPECT_EQ(Fnd::DateFormatter::format(0, "yyyy-MM-dd HH:mm"), "1969-12-31 19:00");

    Fnd::DateFormatter utc("HH:mm:ss.SSS");
    utc.setTimeZone("UTC");
    EXPECT_EQ(utc.stringFromSeconds(1.25), "00:00:01.250");
}

// An unknown zone is named in one warning, when its formatter is made, and formats in GMT.
TEST(DateFormatter, UnknownZoneWarnsAndFormatsInGmt)
{
    TestSupport::TestEnvironment test;
    TestSupport::LogCapture log;
    Fnd::DateFormatter known("yyyy-MM-dd HH:mm");
    known.setTimeZone("Asia/Tokyo");
    EXPECT_EQ(known.stringFromSeconds(0), "1970-01-01 09:00");
    EXPECT_FALSE(log.contains("unknown time zone"));

    Fnd::DateFormatter unknown("yyyy-MM-dd HH:mm");
    unknown.setTimeZone("Nowhere/Atlantis");
    EXPECT_EQ(unknown.stringFromSeconds(0), "1970-01-01 00:00");
    EXPECT_EQ(unknown.stringFromSeconds(3600), "1970-01-01 01:00");
    EXPECT_EQ(log.count("DateFormatter: unknown time zone \"Nowhere/Atlantis\", using GMT"), 1);
}

TEST(DateFormatter, ParsesOnlyWholeMatchingText)
{
    TestSupport::TestEnvironment test;
    Fnd::DateFormatter formatter("yyyy-MM-dd HH:mm:ss");
    EXPECT_EQ(formatter.secondsFromString("2021-03-05 07:08:09"), double(kDateFormatterMarch5th));
    EXPECT_EQ(formatter.secondsFromString("2021-03-05 07:08:09 extra"), std::nullopt);
    EXPECT_EQ(formatter.secondsFromString("2021-13-45 07:08:09"), std::nullopt);
    EXPECT_EQ(formatter.secondsFromString("not a date"), std::nullopt);
    EXPECT_EQ(formatter.secondsFromString(""), std::nullopt);
    EXPECT_EQ(Fnd::DateFormatter::parse("2100-01-01", "yyyy-MM-dd"), 4102416000.0);
}

}
