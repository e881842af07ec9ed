/*
 * Produces the MD5 texts used for signing requests and the DES-encrypted values of the older
 * request builder.
 */
#include "api/legacy/EncDec.h"

#include "api/request/ApiFunc.h"
#include "api/request/Crypto.h"
#include "api/request/DesCbc.h"
#include "platform/foundation/Log.h"

std::string EncDec::md5(std::string_view text)
{
    return Crypto::hexUpper(Crypto::md5(text));
}

Fnd::Str EncDec::encryptUseDES(std::string_view text, std::string_view desKey)
{
    constexpr std::size_t outputLimit = 4096;
    std::optional<std::string> encrypted;
    if ((text.size() / 8 + 1) * 8 <= outputLimit)
        encrypted = DesCbc::encrypt(desKey, desKey, text);
    // Oversized text and a failed cipher both leave this empty, so they share one log line and
    // nil.
    if (!encrypted) {
        Fnd::log("DES加密失败");
        return {};
    }
    // Percent-encoding comes last because Base64 can hold "+", "/" and "=".
    return Fnd::Str(ApiFunc::URLEncodedString(Crypto::base64Encode(*encrypted)));
}

std::string EncDec::URLEncodedString(const ApiValue& value)
{
    return ApiFunc::URLEncodedString(value);
}
