/*
 * Encrypts text with AES128Data, passing the key as the IV too, and carries the result as Base64;
 * decryption undoes the two steps in reverse. A nil Str reports a failed step and so stays
 * distinct from an empty result. The string and data variants of the Base64 helpers behave alike,
 * as both work on raw bytes through Crypto.
 */
#include "api/request/NEUSecurityUtil.h"

#include "api/request/AES128Data.h"
#include "api/request/Crypto.h"

Fnd::Str NEUSecurityUtil::neu_encryptAESData(std::string_view text, std::string_view key)
{
    auto encrypted = AES128Data::AES128EncryptWithKey(text, key, key);
    if (!encrypted)
        return {};
    return Fnd::Str(Crypto::base64Encode(*encrypted));
}

Fnd::Str NEUSecurityUtil::neu_decryptAESData(std::string_view text, std::string_view key)
{
    auto bytes = Crypto::base64Decode(text);
    if (!bytes)
        return {};
    auto plain = AES128Data::AES128DecryptWithKey(*bytes, key, key);
    if (!plain)
        return {};
    return Fnd::Str(std::move(*plain));
}

std::string NEUSecurityUtil::encodeBase64String(std::string_view text)
{
    return Crypto::base64Encode(text);
}

Fnd::Str NEUSecurityUtil::decodeBase64String(std::string_view text)
{
    // The decoder is strict, so a line break or missing "=" padding gives nil.
    auto bytes = Crypto::base64Decode(text);
    if (!bytes)
        return {};
    return Fnd::Str(std::move(*bytes));
}

std::string NEUSecurityUtil::encodeBase64Data(std::string_view bytes)
{
    return Crypto::base64Encode(bytes);
}

Fnd::Str NEUSecurityUtil::decodeBase64Data(std::string_view base64Bytes)
{
    return decodeBase64String(base64Bytes);
}
