/*
 * Cleans a decoded reply by two routes: a const value is rebuilt as a copy, with changeType,
 * nullDic and nullArr calling each other down the tree, while an rvalue is walked and edited where
 * it stands.
 */
#include "api/transport/JsonFormat.h"

#include <utility>

Fnd::Json JsonFormat::changeType(const Fnd::Json& value)
{
    if (value.isObject())
        return nullDic(value);
    if (value.isArray())
        return nullArr(value);
    if (value.isText())
        return stringToString(value);
    if (value.isNull())
        return nullToString();
    return value;
}

namespace {

void jsonFormatCleanInPlace(Fnd::Json& value)
{
    // Containers are tried first, so only leaves reach the text comparison; keys are left alone.
    if (auto* entries = value.mutableEntries()) {
        for (auto& entry : *entries)
            jsonFormatCleanInPlace(entry.second);
    } else if (auto* items = value.mutableItems()) {
        for (auto& item : *items)
            jsonFormatCleanInPlace(item);
    } else if (value.isNull() || (value.isText() && (value.text() == "(null)" || value.text() == "<null>"))) {
        value = JsonFormat::nullToString();
    }
}

}

Fnd::Json JsonFormat::changeType(Fnd::Json&& value)
{
    jsonFormatCleanInPlace(value);
    return std::move(value);
}

Fnd::Json JsonFormat::nullDic(const Fnd::Json& dictionary)
{
    Fnd::Json cleaned = Fnd::Json::object();
    for (const auto& [key, item] : dictionary.entries())
        cleaned.set(key, changeType(item));
    return cleaned;
}

Fnd::Json JsonFormat::nullArr(const Fnd::Json& array)
{
    Fnd::Json cleaned = Fnd::Json::array();
    for (const auto& item : array.items())
        cleaned.push_back(changeType(item));
    return cleaned;
}

Fnd::Json JsonFormat::stringToString(const Fnd::Json& text)
{
    // The whole text must match, case included: "(NULL)" or "a (null)" stays as it is. A value
    // that is no text comes back unchanged.
    if (text.isText() && (text.text() == "(null)" || text.text() == "<null>"))
        return nullToString();
    return text;
}
