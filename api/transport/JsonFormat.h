#pragma once

#include "platform/foundation/Json.h"

// The reply cleaner: a copy of a decoded reply in which the JSON null and the texts "(null)"
// and "<null>" became the empty text, at any depth. The transport applies the same rule while
// it parses a reply (Fnd::Json::Nulls::AsEmptyText), without a copy. Never instantiated.
class JsonFormat {
public:
    JsonFormat() = delete;

    // Dictionaries and lists are cleaned item by item; other values are kept as they are.
    static Fnd::Json changeType(const Fnd::Json& value);
    // The same rule applied in place to a reply of the caller's own, which is returned.
    static Fnd::Json changeType(Fnd::Json&& value);
    static Fnd::Json nullDic(const Fnd::Json& dictionary);
    static Fnd::Json nullArr(const Fnd::Json& array);
    static Fnd::Json stringToString(const Fnd::Json& text);
    static Fnd::Json nullToString() { return Fnd::Json(std::string()); }
};
