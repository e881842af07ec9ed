/*
 * Encrypts text to Base64 and back. Both directions hash the password into the 32-byte key, so a
 * password of any length, even an empty one, fits the cipher, and a cipher failure becomes nil.
 */
#include "api/legacy/AES.h"

#include "api/legacy/LegacyBase64.h"
#include "api/request/Crypto.h"

Fnd::Str AES::encrypt(std::string_view text, std::string_view password)
{
    auto encrypted = Crypto::aesCbcEncrypt(Crypto::sha256(password), std::string(16, '\0'), text);
    if (!encrypted)
        return {};
    return Fnd::Str(LegacyBase64::base64StringFromData(*encrypted, encrypted->size()));
}

Fnd::Str AES::decrypt(std::string_view base64, std::string_view password)
{
    auto plain = Crypto::aesCbcDecrypt(Crypto::sha256(password), std::string(16, '\0'), LegacyBase64::base64DataFromString(base64));
    if (!plain)
        return {};
    return Fnd::Str(std::move(*plain));
}
