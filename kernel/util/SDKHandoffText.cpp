#include "kernel/util/SDKHandoffText.h"

#include "kernel/util/ToolClass.h"

SDKHandoffText SDKHandoffText::decode(std::string_view text)
{
    SDKHandoffText handoff { Fnd::Json::missing(), {} };
    // Standard Base64 holds "/" itself: the scheme is what follows the last one.
    std::size_t slash = text.rfind('/');
    std::string_view first = text.substr(0, slash);
    if (slash != std::string_view::npos)
        handoff.scheme = Fnd::Str(text.substr(slash + 1));
    Fnd::Json dictionary = ToolClass::dictionaryWithJsonString(ToolClass::decodeBase64(Fnd::Str(first)));
    if (dictionary.isObject())
        handoff.dictionary = std::move(dictionary);
    return handoff;
}
