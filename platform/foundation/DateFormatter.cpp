#include "platform/foundation/DateFormatter.h"

#include "platform/foundation/DeviceProfile.h"
#include "platform/foundation/Environment.h"
#include "platform/foundation/Log.h"

#include <unicode/locid.h>
#include <unicode/smpdtfmt.h>
#include <unicode/timezone.h>
#include <unicode/unistr.h>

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

// ICU formatters are costly to make and not safe for concurrent use: one cache, one lock.
struct DateFormatterCache {
    std::mutex mutex;
    std::map<DateFormatterCacheKey, std::unique_ptr<icu::SimpleDateFormat>> formatters;

    static DateFormatterCache& shared()
    {
        static DateFormatterCache cache;
        return cache;
    }

    // Called with the lock held. Nothing when ICU refuses the pattern.
    icu::SimpleDateFormat* formatter(const std::string& pattern, const std::string& zone, const std::string& locale)
    {
        DateFormatterCacheKey key { pattern, zone, locale };
        auto found = formatters.find(key);
        if (found != formatters.end())
            return found->second.get();

        UErrorCode status = U_ZERO_ERROR;
        auto made = std::make_unique<icu::SimpleDateFormat>(
            icu::UnicodeString::fromUTF8(pattern), icu::Locale::createFromName(locale.c_str()), status);
        if (U_FAILURE(status)) {
            logWarning("DateFormatter: pattern \"" + pattern + "\" refused: " + u_errorName(status));
            return nullptr;
        }
        auto timeZone = std::unique_ptr<icu::TimeZone>(icu::TimeZone::createTimeZone(icu::UnicodeString::fromUTF8(zone)));
        if (*timeZone == icu::TimeZone::getUnknown())
            logWarning("DateFormatter: unknown time zone \"" + zone + "\", using GMT");
        made->adoptTimeZone(timeZone.release());
        made->setLenient(false);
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
    auto zone = timeZone();
    auto localeId = locale();
    icu::UnicodeString formatted;
    {
        auto& cache = DateFormatterCache::shared();
        std::lock_guard lock(cache.mutex);
        auto* formatter = cache.formatter(m_pattern, zone, localeId);
        if (!formatter)
            return {};
        formatter->format(static_cast<UDate>(seconds * 1000.0), formatted);
    }
    std::string text;
    formatted.toUTF8String(text);
    return text;
}

std::optional<double> DateFormatter::secondsFromString(std::string_view text) const
{
    auto zone = timeZone();
    auto localeId = locale();
    auto input = icu::UnicodeString::fromUTF8(icu::StringPiece(text.data(), static_cast<int32_t>(text.size())));
    UDate date = 0;
    icu::ParsePosition position(0);
    {
        auto& cache = DateFormatterCache::shared();
        std::lock_guard lock(cache.mutex);
        auto* formatter = cache.formatter(m_pattern, zone, localeId);
        if (!formatter)
            return std::nullopt;
        date = formatter->parse(input, position);
    }
    if (position.getErrorIndex() >= 0 || position.getIndex() != input.length())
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
