/*
 * Splits a hand-off text into a Base64-coded JSON dictionary and a scheme; the dictionary stays
 * missing unless the JSON is an object.
 */
#include "core/util/SDKHandoffText.h"

#include "core/util/ToolClass.h"

SDKHandoffText SDKHandoffText::decode(std::string_view text)
{
    SDKHandoffText handoff { Fnd::Json::missing(), {} };
    std::size_t slash = text.find('/');
    // "abc/s/x" gives "abc" here and the scheme "s"; without a slash the whole text is taken.
    std::string_view first = text.substr(0, slash);
    if (slash != std::string_view::npos) {
        std::string_view rest = text.substr(slash + 1);
        handoff.scheme = Fnd::Str(rest.substr(0, rest.find('/')));
    }
    Fnd::Json dictionary = ToolClass::dictionaryWithJsonString(ToolClass::decodeBase64(Fnd::Str(first)));
    if (dictionary.isObject())
        handoff.dictionary = std::move(dictionary);
    return handoff;
}
