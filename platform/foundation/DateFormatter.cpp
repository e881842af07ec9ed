/*
 * Turns instants into text and text into instants, with ICU doing what the numeric shortcut
 * cannot. Formatting tries DateFormatterNumeric first; parsing goes straight to ICU. Both load ICU
 * before they touch the process-wide cache, then hold its lock for as long as they use the
 * formatter borrowed from it. Failure shows as an empty string when formatting and as no value
 * when parsing.
 */
#include "platform/foundation/DateFormatter.h"

#include "platform/foundation/DateFormatterNumeric.h"
#include "platform/foundation/DeviceProfile.h"
#include "platform/foundation/Environment.h"
#include "platform/foundation/IcuLibrary.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/Text16.h"

#include <unicode/ucal.h>
#include <unicode/udat.h>

#include <map>
#include <memory>
#include <mutex>
#include <tuple>

namespace Fnd {

namespace {

constexpr const char* kDateFormatterDefaultZone = "Asia/Shanghai";
constexpr const char* kDateFormatterDefaultLocale = "zh_CN";
constexpr size_t kDateFormatterCacheLimit = 64;

using DateFormatterCacheKey = std::tuple<std::string, std::string, std::string>;

// Lets unique_ptr close the ICU object, so that clearing the cache or leaving formatter() early
// releases it.
struct DateFormatterClose {
    void operator()(UDateFormat* formatter) const { udat_close(formatter); }
};

// ICU formatters are costly to make and not safe for concurrent use: one cache, one lock.
struct DateFormatterCache {
    std::mutex mutex;
    std::map<DateFormatterCacheKey, std::unique_ptr<UDateFormat, DateFormatterClose>> formatters;

    static DateFormatterCache& shared()
    {
        static DateFormatterCache cache;
        return cache;
    }

    // Called with the lock held, ICU loaded. Nothing when ICU refuses the pattern.
    UDateFormat* formatter(const std::string& pattern, const std::string& zone, const std::string& locale)
    {
        DateFormatterCacheKey key { pattern, zone, locale };
        auto found = formatters.find(key);
        if (found != formatters.end())
            return found->second.get();

        auto pattern16 = Text16::toUtf16(pattern);
        auto zone16 = Text16::toUtf16(zone);
        UErrorCode status = U_ZERO_ERROR;
        // UDAT_PATTERN in both style places makes ICU follow the pattern given here instead of a
        // ready-made style.
        std::unique_ptr<UDateFormat, DateFormatterClose> made(udat_open(UDAT_PATTERN, UDAT_PATTERN, locale.c_str(),
            zone16.data(), static_cast<int32_t>(zone16.size()), pattern16.data(), static_cast<int32_t>(pattern16.size()),
            &status));
        // A refusal is not cached: the next call with the same pattern asks ICU again and logs
        // again.
        if (U_FAILURE(status) || !made) {
            logWarning("DateFormatter: pattern \"" + pattern + "\" refused: " + u_errorName(status));
            return nullptr;
        }
        // ICU does not fail on an unknown zone name but puts a GMT-like zone in its place, so the
        // name is read back to find out. On overflow ICU returns the length it needs, which is
        // passed on rather than turned into -1.
        std::string zoneId = IcuLibrary::written([&](char16_t* buffer, int32_t capacity) {
            UErrorCode error = U_ZERO_ERROR;
            int32_t length = ucal_getTimeZoneID(udat_getCalendar(made.get()), buffer, capacity, &error);
            return U_FAILURE(error) && error != U_BUFFER_OVERFLOW_ERROR ? -1 : length;
        });
        if (zoneId == UCAL_UNKNOWN_ZONE_ID)
            logWarning("DateFormatter: unknown time zone \"" + zone + "\", using GMT");
        // Makes parsing strict: with "yyyy-MM-dd", "2024-02-30" is refused instead of rolling over
        // to 1 March.
        udat_setLenient(made.get(), false);
        // The cache is emptied as a whole: the 65th distinct key drops the 64 held and starts
        // afresh. The lock keeps other callers from still using a dropped formatter, and the new
        // one is not in the map yet.
        if (formatters.size() >= kDateFormatterCacheLimit)
            formatters.clear();
        return formatters.emplace(std::move(key), std::move(made)).first->second.get();
    }
};

}

std::string DateFormatter::timeZone() const
{
    if (!m_timeZone.empty())
        return m_timeZone;
    // Asked on every call, so a changed profile takes effect at the next use. The constant serves
    // only while there is no Environment.
    if (auto* environment = Environment::currentOrNull())
        return environment->get<DeviceProfile>().timeZoneId();
    return kDateFormatterDefaultZone;
}

std::string DateFormatter::locale() const
{
    if (!m_locale.empty())
        return m_locale;
    if (auto* environment = Environment::currentOrNull())
        return environment->get<DeviceProfile>().localeId();
    return kDateFormatterDefaultLocale;
}

std::string DateFormatter::stringFromSeconds(int64_t seconds) const
{
    return stringFromSeconds(static_cast<double>(seconds));
}

std::string DateFormatter::stringFromSeconds(double seconds) const
{
    // Zone and locale are copied before the cache's lock is taken, so the profile's lock is not
    // taken inside it.
    auto zone = timeZone();
    auto localeId = locale();
    // The screens' numeric patterns in the profile's zone need no ICU.
    if (auto plain = DateFormatterNumeric::format(seconds, m_pattern, zone, localeId))
        return std::move(*plain);
    if (!IcuLibrary::load())
        return {};
    auto& cache = DateFormatterCache::shared();
    std::lock_guard lock(cache.mutex);
    auto* formatter = cache.formatter(m_pattern, zone, localeId);
    if (!formatter)
        return {};
    // Still under the lock: the pointer belongs to the cache, and another thread's clear() would
    // close the formatter. ICU counts in milliseconds, so 1.5 seconds goes in as 1500.
    return IcuLibrary::written([&](char16_t* buffer, int32_t capacity) {
        UErrorCode status = U_ZERO_ERROR;
        int32_t length = udat_format(formatter, static_cast<UDate>(seconds * 1000.0), buffer, capacity, nullptr, &status);
        return U_FAILURE(status) && status != U_BUFFER_OVERFLOW_ERROR ? -1 : length;
    });
}

std::optional<double> DateFormatter::secondsFromString(std::string_view text) const
{
    if (!IcuLibrary::load())
        return std::nullopt;
    auto zone = timeZone();
    auto localeId = locale();
    auto input = Text16::toUtf16(text);
    UDate date = 0;
    int32_t position = 0;
    UErrorCode status = U_ZERO_ERROR;
    {
        auto& cache = DateFormatterCache::shared();
        std::lock_guard lock(cache.mutex);
        auto* formatter = cache.formatter(m_pattern, zone, localeId);
        if (!formatter)
            return std::nullopt;
        date = udat_parse(formatter, input.data(), static_cast<int32_t>(input.size()), &position, &status);
    }
    // The position is where ICU stopped, in UTF-16 units like the input's size. "2024-01-01x" with
    // "yyyy-MM-dd" stops at 10 of 11 and so gives nothing.
    if (U_FAILURE(status) || position != static_cast<int32_t>(input.size()))
        return std::nullopt;
    return date / 1000.0;
}

std::string DateFormatter::format(int64_t seconds, std::string_view pattern)
{
    return DateFormatter(std::string(pattern)).stringFromSeconds(seconds);
}

std::optional<double> DateFormatter::parse(std::string_view text, std::string_view pattern)
{
    return DateFormatter(std::string(pattern)).secondsFromString(text);
}

}
