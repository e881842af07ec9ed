#pragma once

#include "platform/foundation/Text16.h"

#include <unicode/ucal.h>
#include <unicode/udat.h>
#include <unicode/unum.h>
#include <unicode/utypes.h>

#include <string>

namespace Fnd {

// ICU's C functions that the date and number formatters call, from libicui18n (which brings
// libicuuc and libicudata) loaded at the first call (dlopen) instead of by the loader at start.
// ICU's exported names carry its version ("udat_open_72"); its headers rename the calls so, and
// the members below are named by the same headers. Any thread may use it.
class IcuLibrary {
public:
    struct Functions {
        decltype(&::udat_open) udat_open;
        decltype(&::udat_close) udat_close;
        decltype(&::udat_setLenient) udat_setLenient;
        decltype(&::udat_format) udat_format;
        decltype(&::udat_parse) udat_parse;
        decltype(&::udat_getCalendar) udat_getCalendar;
        decltype(&::ucal_getTimeZoneID) ucal_getTimeZoneID;
        decltype(&::unum_open) unum_open;
        decltype(&::unum_close) unum_close;
        decltype(&::unum_setAttribute) unum_setAttribute;
        decltype(&::unum_formatDouble) unum_formatDouble;
        decltype(&::u_errorName) u_errorName;
    };

    // The functions, the library loaded at the first call; nothing when it cannot be loaded
    // (one warning says why, at the first call).
    static const Functions* functions();

    // The text an ICU function writes as UTF-16 with ICU's preflight rule
    // (`write(buffer, capacity, status)` gives the length it needs), as UTF-8; empty when it
    // fails.
    template <typename Write> static std::string written(Write&& write)
    {
        std::u16string text(64, u'\0');
        UErrorCode status = U_ZERO_ERROR;
        int32_t length = write(text.data(), static_cast<int32_t>(text.size()), &status);
        if (status == U_BUFFER_OVERFLOW_ERROR) {
            text.resize(static_cast<size_t>(length));
            status = U_ZERO_ERROR;
            length = write(text.data(), static_cast<int32_t>(text.size()), &status);
        }
        if (U_FAILURE(status) || length < 0)
            return {};
        text.resize(static_cast<size_t>(length));
        return Text16::fromUtf16(text);
    }
};

}
