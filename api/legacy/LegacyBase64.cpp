/*
 * Wraps the platform Base64 codec so that callers get plain strings: a length past the data is
 * clamped, and failed decoding gives an empty string.
 */
#include "api/legacy/LegacyBase64.h"

#include "platform/foundation/Base64.h"

std::string LegacyBase64::base64StringFromData(std::string_view data, std::size_t length)
{
    return Fnd::Base64::encode(data.substr(0, length));
}

std::string LegacyBase64::base64DataFromString(std::string_view text)
{
    return Fnd::Base64::decode(text, Fnd::Base64::Mode::IgnoreUnknown).value_or(std::string());
}
