/*
 * Checks turning seconds since 1970 into text and back by ICU patterns, in the device profile's
 * zone or one set on the formatter. Two tests also call DateFormatterNumeric, the path that skips
 * ICU and returns an empty optional for what it leaves to ICU. The static initializer sets the
 * host zone before a test runs, and each test builds a TestEnvironment first, since formatters
 * read their zone from the DeviceProfile in it.
 */
#include "platform/foundation/DateFormatter.h"
#include "platform/foundation/DateFormatterNumeric.h"
#include "platform/foundation/DeviceProfile.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <string>

namespace {

// The host's zone must never reach a formatter: run this whole binary with TZ=UTC, which
// differs from the device profile's Asia/Shanghai by eight hours.
const bool s_dateFormatterHostZone = [] {
    ::setenv("TZ", "UTC", 1);
    ::tzset();
    // The lambda runs while the globals are initialized, before main; tzset() makes the C library
    // take up the new TZ. The value returned only gives a test something to assert.
    return true;
}();

// In UTC this instant is 2021-03-04 23:08:09, so text made in the host's zone would show another
// day as well as another hour.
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

// Without ICU, numeric patterns in Asia/Shanghai give ICU's own text: ICU formats the same
// instants in "PRC", the same zone under another name, which never takes the plain path.
TEST(DateFormatter, NumericPatternsInShanghaiMatchIcu)
{
    TestSupport::TestEnvironment test;
    // Besides padded fields there are unpadded ones, text outside ASCII, quoted words and the
    // empty pattern. A doubled quote stands for one apostrophe, inside quoted text ('o''clock'
    // gives o'clock) and outside it (''HH'' gives the hour between two apostrophes).
    const char* const patterns[] = { "yyyy-MM-dd", "MM-dd", "HH:mm", "yyyy-MM-dd HH:mm", "yyyy-MM-dd HH:mm:ss", "yy-MM-dd HH:mm",
        "MM月dd日 HH:mm", "yyyy年M月d日", "（MM-dd HH:mm）", "y/M/d H:m:s", "yyy", "'at' HH 'o''clock'", "''HH''", "" };
    auto icu = [](double seconds, const char* pattern) {
        Fnd::DateFormatter formatter(pattern);
        formatter.setTimeZone("PRC");
        return formatter.stringFromSeconds(seconds);
    };
    // Named instants: whether the plain path takes them (daylight time and the years before
    // 1950 are ICU's).
    const struct {
        double seconds;
        // The refused block covers whole Shanghai years, 1986 to 1991, not just the summers:
        // 504892799 is taken, 504892800 and 694195199 are refused, 694195200 is taken again.
        bool plain;
    } instants[] = {
        { 0, true }, { -1, true }, { kDateFormatterMarch5th, true }, { 1614899289.75, true }, { -631180800, true },
        { -631180801, false }, // 1949-12-31 23:59:59
        { 504892799, true }, // 1985-12-31 23:59:59
        { 504892800, false }, // 1986-01-01 00:00
        { 578001600, false }, // 1988-04-26 04:00, daylight time
        { 694195199, false }, // 1991-12-31 23:59:59
        { 694195200, true }, // 1992-01-01 00:00
        { 951753600, true }, // 2000-02-29 00:00
        { 4102444800, true }, { 253402271999, true }, // 9999-12-31 23:59:59
        { 253402272000, false },
    };
    for (const char* pattern : patterns) {
        for (const auto& c : instants) {
            SCOPED_TRACE(std::string(pattern) + " at " + std::to_string(c.seconds));
            auto plain = Fnd::DateFormatterNumeric::format(c.seconds, pattern, "Asia/Shanghai", "zh_CN");
            // Which path answers is pinned first; the texts are then compared for refused instants
            // too, where DateFormatter has to turn to ICU.
            ASSERT_EQ(plain.has_value(), c.plain);
            EXPECT_EQ(Fnd::DateFormatter(pattern).stringFromSeconds(c.seconds), icu(c.seconds, pattern));
        }
        // Every 3 days, 1 hour, 7 minutes and 11 seconds from 1950 to 2100, hours and leap days included.
        int compared = 0;
        // The step is 263231 seconds, not a whole number of days, so the time of day moves on by
        // 1:07:11 each time. About 17980 instants are visited per pattern, of which some 720 fall
        // in 1986 to 1991.
        for (double seconds = -631180800; seconds < 4102444800; seconds += 3 * 86400 + 3600 + 7 * 60 + 11) {
            auto plain = Fnd::DateFormatterNumeric::format(seconds, pattern, "Asia/Shanghai", "zh_CN");
            if (!plain)
                continue;
            ++compared;
            const std::string expected = icu(seconds, pattern);
            if (*plain != expected) {
                ADD_FAILURE() << pattern << " at " << seconds << ": " << *plain << " instead of " << expected;
                break;
            }
        }
        // Refused instants are skipped above, so without this floor a path that refused everything
        // would pass unnoticed; about 17260 are expected.
        EXPECT_GT(compared, 15000) << pattern;
    }
}

// Another zone, locale or pattern letter is ICU's; so is a pattern it would refuse.
TEST(DateFormatter, OnlyNumericShanghaiPatternsSkipIcu)
{
    TestSupport::TestEnvironment test;
    // This pattern and zone are accepted, so the refusals below come from what each row changes.
    EXPECT_TRUE(Fnd::DateFormatterNumeric::format(0, "HH:mm", "Asia/Shanghai", "en_US"));
    const struct {
        // Rows change the zone, the locale or the pattern. ddd and yyyyy repeat a known letter too
        // often (yyy is taken above), and 'open has a quote that isn't closed.
        const char* pattern;
        const char* zone;
        const char* locale;
    } cases[] = {
        { "HH:mm", "Asia/Tokyo", "zh_CN" },
        { "HH:mm", "UTC", "zh_CN" },
        { "HH:mm", "Asia/Shanghai", "ar_EG" },
        { "HH:mm", "Asia/Shanghai", "zh_CN@numbers=hanidec" },
        { "YYYY-MM-dd", "Asia/Shanghai", "zh_CN" },
        { "yyyy-MMM-dd", "Asia/Shanghai", "zh_CN" },
        { "EEE HH:mm", "Asia/Shanghai", "zh_CN" },
        { "hh:mm a", "Asia/Shanghai", "zh_CN" },
        { "HH:mm a", "Asia/Shanghai", "zh_CN" },
        { "HH:mm:ss.SSS", "Asia/Shanghai", "zh_CN" },
        { "ddd", "Asia/Shanghai", "zh_CN" },
        { "yyyyy", "Asia/Shanghai", "zh_CN" },
        { "'open", "Asia/Shanghai", "zh_CN" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.pattern) + " " + c.zone + " " + c.locale);
        EXPECT_FALSE(Fnd::DateFormatterNumeric::format(kDateFormatterMarch5th, c.pattern, c.zone, c.locale));
        Fnd::DateFormatter formatter(c.pattern);
        formatter.setTimeZone(c.zone);
        formatter.setLocale(c.locale);
        Fnd::DateFormatter prc(c.pattern);
        // Only Shanghai has its zone renamed; the Tokyo and UTC rows keep theirs, as a PRC clock
        // would show another hour.
        prc.setTimeZone(std::string(c.zone) == "Asia/Shanghai" ? "PRC" : c.zone);
        prc.setLocale(c.locale);
        EXPECT_EQ(formatter.stringFromSeconds(kDateFormatterMarch5th), prc.stringFromSeconds(kDateFormatterMarch5th));
    }
}

// YYYY takes its year from the week, while MM and dd stay those of the calendar. Weeks start on
// Monday and the week holding 1 January is week 1, so Monday 2020-12-28 opens week 1 of 2021 and
// prints as 2021-12-28; ISO week rules would give 2020.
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
    // 4102444800 is past the signed 32-bit limit of 2147483647; cut to 32 bits it would wrap to
    // -192522496, a day in 1963.
    EXPECT_EQ(Fnd::DateFormatter::format(int64_t { 4102444800 }, "yyyy-MM-dd HH:mm"), "2100-01-01 08:00");
    EXPECT_EQ(Fnd::DateFormatter("yyyy").stringFromSeconds(int32_t { 0 }), "1970");

    // A zone change of the profile reaches formatters that were already cached.
    test.env().get<Fnd::DeviceProfile>().setTimeZoneId("America/New_York");
    // The pattern is the one used for 0 above, so a formatter still holding the old zone would
    // answer 1970-01-01 08:00.
    EXPECT_EQ(Fnd::DateFormatter::format(0, "yyyy-MM-dd HH:mm"), "1969-12-31 19:00");

    // A zone set on the formatter wins over the profile's, now New York, and the fraction of a
    // second survives: .25 prints as 250 milliseconds.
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
    // A second use of the same formatter shows that the warning counted below isn't repeated for
    // each call.
    EXPECT_EQ(unknown.stringFromSeconds(3600), "1970-01-01 01:00");
    EXPECT_EQ(log.count("DateFormatter: unknown time zone \"Nowhere/Atlantis\", using GMT"), 1);
}

TEST(DateFormatter, ParsesOnlyWholeMatchingText)
{
    TestSupport::TestEnvironment test;
    Fnd::DateFormatter formatter("yyyy-MM-dd HH:mm:ss");
    EXPECT_EQ(formatter.secondsFromString("2021-03-05 07:08:09"), double(kDateFormatterMarch5th));
    // Trailing text, month 13 with day 45, and empty text all give nullopt: parsing neither
    // settles for a good prefix nor rolls fields over into the next year.
    EXPECT_EQ(formatter.secondsFromString("2021-03-05 07:08:09 extra"), std::nullopt);
    EXPECT_EQ(formatter.secondsFromString("2021-13-45 07:08:09"), std::nullopt);
    EXPECT_EQ(formatter.secondsFromString("not a date"), std::nullopt);
    EXPECT_EQ(formatter.secondsFromString(""), std::nullopt);
    // Midnight in Shanghai comes eight hours before midnight in UTC: 4102444800 - 28800 =
    // 4102416000.
    EXPECT_EQ(Fnd::DateFormatter::parse("2100-01-01", "yyyy-MM-dd"), 4102416000.0);
}

}
