#include "platform/foundation/IcuLibrary.h"

#include "platform/foundation/Log.h"
#include "platform/foundation/SharedLibrary.h"

#include <unicode/uvernum.h>

// The functions of the table, in its order.
#define FND_ICU_FUNCTIONS(F)                                                                                           \
    F(udat_open)                                                                                                       \
    F(udat_close)                                                                                                      \
    F(udat_setLenient)                                                                                                 \
    F(udat_format)                                                                                                     \
    F(udat_parse)                                                                                                      \
    F(udat_getCalendar)                                                                                                \
    F(ucal_getTimeZoneID)                                                                                              \
    F(unum_open)                                                                                                       \
    F(unum_close)                                                                                                      \
    F(unum_setAttribute)                                                                                               \
    F(unum_formatDouble)                                                                                               \
    F(u_errorName)

// A function's exported name: the headers have already given it ICU's version suffix, unless
// their renaming is off.
#define FND_ICU_TEXT(name) #name
#if U_DISABLE_RENAMING
#define FND_ICU_SYMBOL(name) FND_ICU_EXPANDED_TEXT(U_ICU_ENTRY_POINT_RENAME(name))
#else
#define FND_ICU_SYMBOL(name) FND_ICU_EXPANDED_TEXT(name)
#endif
#define FND_ICU_EXPANDED_TEXT(name) FND_ICU_TEXT(name)

namespace Fnd {

namespace {

const char* const fndIcuNames[] = {
#define FND_ICU_NAME(name) FND_ICU_SYMBOL(name),
    FND_ICU_FUNCTIONS(FND_ICU_NAME)
#undef FND_ICU_NAME
};

// The library's run-time name, as the package libicu<version> installs it.
constexpr const char* fndIcuFile = "libicui18n.so." U_ICU_VERSION_SHORT;

const IcuLibrary::Functions* fndIcuLoad()
{
    static IcuLibrary::Functions functions;
    void* addresses[std::size(fndIcuNames)] = {};
    std::string failure = SharedLibrary::load(fndIcuFile, fndIcuNames, addresses);
    if (!failure.empty()) {
        logWarning("ICU: " + failure + "; dates and numbers are not formatted");
        return nullptr;
    }
    size_t next = 0;
#define FND_ICU_ADDRESS(name) functions.name = reinterpret_cast<decltype(functions.name)>(addresses[next++]);
    FND_ICU_FUNCTIONS(FND_ICU_ADDRESS)
#undef FND_ICU_ADDRESS
    return &functions;
}

}

const IcuLibrary::Functions* IcuLibrary::functions()
{
    static const Functions* loaded = fndIcuLoad();
    return loaded;
}

}
