/*
 * Replaces a text until no match is left, and strips leading spaces.
 */
#include "kernel/util/NSStringReplace.h"

#include "platform/foundation/Log.h"

#include <string>

Fnd::Str NSStringReplace::sourceStr(const Fnd::Str& replacement, const Fnd::Str& searched, const Fnd::Str& source)
{
    if (source.isNil() || searched.isEmpty() || replacement.isNil())
        return source;
    const std::string& needle = searched.utf8();
    if (replacement.utf8().find(needle) != std::string::npos) {
        Fnd::log("NSStringReplace: the replacement contains the searched text; left unchanged");
        return source;
    }
    std::string text = source.utf8();
    // Restarting from the beginning finds matches that a replacement forms with its surroundings:
    // "aab" replaced by "a" turns "aabab" into "aab" and then "a".
    for (size_t at = text.find(needle); at != std::string::npos; at = text.find(needle))
        text.replace(at, needle.size(), replacement.utf8());
    return Fnd::Str(std::move(text));
}

Fnd::Str NSStringReplace::trim(const Fnd::Str& text)
{
    if (text.isNil())
        return text;
    const std::string& value = text.utf8();
    // Only ' ' counts, so a leading tab stops the trimming; a text of spaces alone becomes "".
    size_t start = value.find_first_not_of(' ');
    return Fnd::Str(start == std::string::npos ? std::string() : value.substr(start));
}
