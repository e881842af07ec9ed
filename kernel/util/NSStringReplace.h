#pragma once

#include "platform/foundation/Str.h"

// Text replace and trim operations.
class NSStringReplace {
public:
    NSStringReplace() = delete;

    // Replaces the first occurrence of searched in the text by replacement, again and again
    // from the start, until searched no longer occurs (occurrences a replacement creates are
    // replaced too). A replacement that contains searched would never end: the source is
    // returned unchanged and the fault logged. Nil source gives nil; a nil or empty searched
    // text or a nil replacement leaves the source as it is.
    static Fnd::Str sourceStr(const Fnd::Str& replacement, const Fnd::Str& searched, const Fnd::Str& source);
    // Without the plain spaces at the start; nil gives nil.
    static Fnd::Str trim(const Fnd::Str& text);
};
