/*
 * Encrypts and decrypts bytes after fitting the key and IV texts to 16 bytes, the key length that
 * selects AES-128.
 */
#include "api/request/AES128Data.h"

#include "api/request/Crypto.h"

namespace {
std::string aes128SixteenBytes(std::string_view text)
{
    std::string out(text.substr(0, 16));
    // "abc" becomes three bytes and 13 zeros; longer texts were already cut to 16 above.
    out.resize(16, '\0');
    return out;
}
}

std::optional<std::string> AES128Data::AES128EncryptWithKey(std::string_view data, std::string_view key, std::string_view iv)
{
    return Crypto::aesCbcEncrypt(aes128SixteenBytes(key), aes128SixteenBytes(iv), data);
}

std::optional<std::string> AES128Data::AES128DecryptWithKey(std::string_view data, std::string_view key, std::string_view iv)
{
    return Crypto::aesCbcDecrypt(aes128SixteenBytes(key), aes128SixteenBytes(iv), data);
}
