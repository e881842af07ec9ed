/*
 * Loads ICU at run time and forwards the ICU calls of the formatters to it. One macro list of
 * functions is expanded three times: into the indices, into the exported names and into the
 * forwarders, so the three stay in step when a function is added. load() fills the address array
 * from the names and must have succeeded before a forwarder is called. written() is independent of
 * that list and wraps the two-pass buffer protocol of ICU's formatting calls.
 */
#include "platform/foundation/IcuLibrary.h"

#include "platform/foundation/Log.h"
#include "platform/foundation/SharedLibrary.h"
#include "platform/foundation/Text16.h"

#include <atomic>

#include <unicode/ucal.h>
#include <unicode/udat.h>
#include <unicode/unum.h>
#include <unicode/utypes.h>
#include <unicode/uvernum.h>

// Every ICU function the formatters call: its return type, name, parameters and arguments. ICU's
// headers rename each name to the one the library exports, with ICU's version.
#define FND_ICU_FUNCTIONS(F)                                                                                           \
    F(UDateFormat*, udat_open,                                                                                         \
        (UDateFormatStyle timeStyle, UDateFormatStyle dateStyle, const char* locale, const UChar* zone,               \
            int32_t zoneLength, const UChar* pattern, int32_t patternLength, UErrorCode* status),                      \
        (timeStyle, dateStyle, locale, zone, zoneLength, pattern, patternLength, status))                              \
    F(void, udat_close, (UDateFormat * format), (format))                                                              \
    F(void, udat_setLenient, (UDateFormat * format, UBool lenient), (format, lenient))                                 \
    F(int32_t, udat_format,                                                                                            \
        (const UDateFormat* format, UDate date, UChar* result, int32_t capacity, UFieldPosition* position,             \
            UErrorCode* status),                                                                                       \
        (format, date, result, capacity, position, status))                                                            \
    F(UDate, udat_parse,                                                                                               \
        (const UDateFormat* format, const UChar* text, int32_t length, int32_t* position, UErrorCode* status),         \
        (format, text, length, position, status))                                                                      \
    F(const UCalendar*, udat_getCalendar, (const UDateFormat* format), (format))                                       \
    F(int32_t, ucal_getTimeZoneID, (const UCalendar* calendar, UChar* result, int32_t capacity, UErrorCode* status),  \
        (calendar, result, capacity, status))                                                                          \
    F(UNumberFormat*, unum_open,                                                                                       \
        (UNumberFormatStyle style, const UChar* pattern, int32_t patternLength, const char* locale,                    \
            UParseError* parseError, UErrorCode* status),                                                              \
        (style, pattern, patternLength, locale, parseError, status))                                                   \
    F(void, unum_close, (UNumberFormat * format), (format))                                                            \
    F(void, unum_setAttribute, (UNumberFormat * format, UNumberFormatAttribute attribute, int32_t value),              \
        (format, attribute, value))                                                                                    \
    F(int32_t, unum_formatDouble,                                                                                      \
        (const UNumberFormat* format, double number, UChar* result, int32_t capacity, UFieldPosition* position,        \
            UErrorCode* status),                                                                                       \
        (format, number, result, capacity, position, status))                                                          \
    F(const char*, u_errorName, (UErrorCode code), (code))

// A function's exported name: the name as the headers renamed it (with the version suffix of
// uvernum.h), or with that suffix added where their renaming is off.
#define FND_ICU_TEXT(name) #name
// The extra level is needed because # does not expand its operand: the renaming macro is expanded
// here first, and only its result is turned into text.
#define FND_ICU_EXPANDED_TEXT(name) FND_ICU_TEXT(name)
#if U_DISABLE_RENAMING
// The plain name carries no version here, so ICU's own macro appends it before the name becomes
// text.
#define FND_ICU_NAME(type, name, parameters, arguments) FND_ICU_EXPANDED_TEXT(U_ICU_ENTRY_POINT_RENAME(name)),
#else
// The name is itself a macro of ICU's headers here, so expanding it already gives the versioned
// name.
#define FND_ICU_NAME(type, name, parameters, arguments) FND_ICU_EXPANDED_TEXT(name),
#endif

namespace {

// The enumerator after the list equals the number of functions and sizes the address array.
enum FndIcuIndex { FND_ICU_FUNCTIONS(FND_LIBRARY_INDEX) fndIcuCount };
// In the order of the list, like the indices; load() passes this array and the address array
// together.
const char* const fndIcuNames[] = { FND_ICU_FUNCTIONS(FND_ICU_NAME) };
void* fndIcu[fndIcuCount];
// Kept apart from the static in load(), so that isLoaded() can answer without starting a load.
std::atomic<bool> fndIcuLoaded { false };

}

// The forwarders: the definitions of the functions ICU's headers declare, so the linker needs no ICU.
#define FND_LIBRARY_ADDRESSES fndIcu
// The macro defined just above names the address array for this one expansion.
FND_ICU_FUNCTIONS(FND_LIBRARY_FORWARDER)
#undef FND_LIBRARY_ADDRESSES

namespace Fnd {

bool IcuLibrary::load()
{
    // The language runs this initializer once, and other threads that arrive meanwhile wait for
    // it. A failure is remembered as well: later calls return false without another attempt. The
    // version text is joined to the file name as a string literal, so headers of version 72 ask
    // for "libicui18n.so.72".
    static const bool loaded = [] {
        // The library's run-time name, as the package libicu<version> installs it.
        std::string failure = SharedLibrary::load("libicui18n.so." U_ICU_VERSION_SHORT, fndIcuNames, fndIcu);
        if (!failure.empty())
            logWarning("ICU: " + failure + "; no date or number is formatted");
        // Stored after the load has finished, so a thread that reads true here also sees what the
        // load wrote before it.
        fndIcuLoaded = failure.empty();
        return failure.empty();
    }();
    return loaded;
}

bool IcuLibrary::isLoaded()
{
    return fndIcuLoaded;
}

// `write` may be called twice, so it must produce the same text each time. A failure and an empty
// text both come back as an empty string.
std::string IcuLibrary::written(const std::function<int32_t(char16_t* buffer, int32_t capacity)>& write)
{
    // 64 units are the first guess, which saves a second call for short texts.
    std::u16string text(64, u'\0');
    int32_t length = write(text.data(), static_cast<int32_t>(text.size()));
    // A longer text is written again into a buffer of exactly its length: an answer of 70 resizes
    // the buffer to 70 and calls once more. A text of exactly 64 units fits already, as the length
    // is used and no terminator is needed.
    if (length > static_cast<int32_t>(text.size())) {
        text.resize(static_cast<size_t>(length));
        length = write(text.data(), length);
    }
    // Catches a failure of either call, and a second call that asks for still more room; both must
    // be out before the cast to size_t.
    if (length < 0 || length > static_cast<int32_t>(text.size()))
        return {};
    // Cuts off the zero units left over from the first guess.
    text.resize(static_cast<size_t>(length));
    return Text16::fromUtf16(text);
}

}
