/*
 * Writes an instant as Shanghai wall-clock text by integer arithmetic alone. The zone, locale and
 * instant are checked first, then the seconds become calendar fields, and one walk over the
 * pattern copies literals and pads numbers. Whatever the walk cannot reproduce drops the text
 * built so far and returns nothing, so the caller never gets half a result. It keeps no state
 * between calls.
 */
#include "platform/foundation/DateFormatterNumeric.h"

#include <cmath>
#include <cstdint>

namespace Fnd {

namespace {

constexpr std::int64_t kNumericDateUtcOffset = 8 * 3600;

struct NumericDateFields {
    std::int64_t year;
    int month;
    int day;
    int hour;
    int minute;
    int second;
};

// The proleptic Gregorian date of a day count from 1970-01-01.
NumericDateFields numericDateFields(std::int64_t localSeconds)
{
    std::int64_t days = localSeconds / 86400;
    std::int64_t rest = localSeconds % 86400;
    // Division rounds toward zero, so times before 1970 need a step back: -1 gives day 0 and rest
    // -1, corrected to day -1 and 86399, which is 23:59:59.
    if (rest < 0) {
        rest += 86400;
        --days;
    }
    // Counts from 1 March of year 0 instead, so a leap day is the last day of its year. An era is
    // 400 years, 146097 days. For 1970-01-01 the count is 719468: era 4, day 135080 of the era,
    // year 369, day 306 of that year.
    days += 719468;
    const std::int64_t era = (days >= 0 ? days : days - 146096) / 146097;
    const std::int64_t dayOfEra = days - era * 146097;
    const std::int64_t yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const std::int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    // Months since March, where five months in a row take 153 days. Day 306 gives 10, hence
    // January, and day 1. January and February belong to the next calendar year: 369 + 1600 + 1 =
    // 1970.
    const std::int64_t shifted = (5 * dayOfYear + 2) / 153;
    const int day = static_cast<int>(dayOfYear - (153 * shifted + 2) / 5 + 1);
    const int month = static_cast<int>(shifted < 10 ? shifted + 3 : shifted - 9);
    const std::int64_t year = yearOfEra + era * 400 + (month <= 2 ? 1 : 0);
    return { year, month, day, static_cast<int>(rest / 3600), static_cast<int>(rest / 60 % 60), static_cast<int>(rest % 60) };
}

bool numericDateLocale(std::string_view locale)
{
    // What follows an '@' may choose other digits, as in "zh@numbers=hanidec".
    if (locale.find('@') != std::string_view::npos)
        return false;
    const std::string_view language = locale.substr(0, locale.find_first_of("_-"));
    return language == "zh" || language == "en";
}

// Zero-padded to `width` digits.
void appendNumericDateValue(std::string& out, std::int64_t value, std::size_t width)
{
    // The width is a minimum: month 12 with one letter is still "12".
    std::string digits = std::to_string(value);
    if (digits.size() < width)
        out.append(width - digits.size(), '0');
    out += digits;
}

bool numericDatePatternLetter(char c)
{
    // ASCII letters only, so the bytes of "月" in a pattern count as literal text and are copied
    // through.
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

}

std::optional<std::string> DateFormatterNumeric::format(double seconds, std::string_view pattern, std::string_view timeZone,
    std::string_view locale)
{
    // The finite and size checks must come before the cast below, as converting a double outside
    // the integer's range is undefined.
    if (timeZone != "Asia/Shanghai" || !numericDateLocale(locale) || !std::isfinite(seconds) || std::fabs(seconds) > 1e12)
        return std::nullopt;
    const NumericDateFields date = numericDateFields(static_cast<std::int64_t>(std::floor(seconds)) + kNumericDateUtcOffset);
    // Daylight time (1986-1991), the years before 1950 and past 9999 are ICU's.
    if (!((date.year >= 1950 && date.year <= 1985) || (date.year >= 1992 && date.year <= 9999)))
        return std::nullopt;

    std::string out;
    out.reserve(pattern.size() + 8);
    for (std::size_t i = 0; i < pattern.size();) {
        const char c = pattern[i];
        if (c == '\'') {
            if (i + 1 < pattern.size() && pattern[i + 1] == '\'') {
                out += '\'';
                i += 2;
                continue;
            }
            // Quoted text, where '' stands for one quote.
            std::size_t j = i + 1;
            // Copies up to the closing quote: 'o''clock' gives o'clock. A quote left open is
            // handed to ICU.
            for (;; ++j) {
                if (j >= pattern.size())
                    return std::nullopt;
                if (pattern[j] != '\'') {
                    out += pattern[j];
                } else if (j + 1 < pattern.size() && pattern[j + 1] == '\'') {
                    out += '\'';
                    ++j;
                } else {
                    break;
                }
            }
            i = j + 1;
            continue;
        }
        if (!numericDatePatternLetter(c)) {
            out += c;
            ++i;
            continue;
        }
        std::size_t count = 1;
        while (i + count < pattern.size() && pattern[i + count] == c)
            ++count;
        i += count;
        if (c == 'y') {
            if (count > 4)
                return std::nullopt;
            // Two letters mean the last two digits, 2005 as "05"; one, three or four letters write
            // the full year.
            if (count == 2)
                appendNumericDateValue(out, date.year % 100, 2);
            else
                appendNumericDateValue(out, date.year, count);
            continue;
        }
        // Three or more letters can ask for names, as MMM does for the month.
        if (count > 2)
            return std::nullopt;
        int value = 0;
        switch (c) {
        case 'M': value = date.month; break;
        case 'd': value = date.day; break;
        case 'H': value = date.hour; break;
        case 'm': value = date.minute; break;
        case 's': value = date.second; break;
        default: return std::nullopt;
        }
        appendNumericDateValue(out, value, count);
    }
    return out;
}

}
