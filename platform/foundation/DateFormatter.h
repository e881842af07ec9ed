#pragma once

#include <concepts>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Fnd {

// Formats and parses instants with a date-format pattern ("yyyy-MM-dd HH:mm"), exactly as the
// pattern language defines it: "YYYY" is the week-based year, "yyyy" the calendar year.
// The time zone and locale come from the DeviceProfile of the current Environment unless set
// here; the host's TZ and locale never take part. Formatters are cached per pattern, zone and
// locale, so making a DateFormatter is cheap. Any thread may use it. Numeric patterns in
// Asia/Shanghai are formatted without loading ICU (DateFormatterNumeric), with the same results.
class DateFormatter {
public:
    DateFormatter() = default;
    explicit DateFormatter(std::string pattern)
        : m_pattern(std::move(pattern))
    {
    }

    // Empty means "the device profile's".
    void setTimeZone(std::string timeZoneId) { m_timeZone = std::move(timeZoneId); }
    void setLocale(std::string localeId) { m_locale = std::move(localeId); }
    std::string timeZone() const;
    std::string locale() const;

    // Seconds since 1970-01-01 00:00 UTC.
    std::string stringFromSeconds(int64_t seconds) const;
    std::string stringFromSeconds(double seconds) const;
    template<std::integral T>
    std::string stringFromSeconds(T seconds) const
    {
        return stringFromSeconds(static_cast<int64_t>(seconds));
    }
    // The instant the whole text names, or nothing when the text does not match the pattern.
    std::optional<double> secondsFromString(std::string_view text) const;

    // One-shot helpers with the device profile's zone and locale.
    static std::string format(int64_t seconds, std::string_view pattern);
    static std::optional<double> parse(std::string_view text, std::string_view pattern);

private:
    std::string m_pattern;
    std::string m_timeZone;
    std::string m_locale;
};

}
