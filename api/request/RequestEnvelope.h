#pragma once

#include "platform/foundation/Str.h"

#include <string>
#include <string_view>

class RsaPublicKey;

// The encryption of a request: the per-process session key, the "data" field (AES-128-CBC
// with key = IV = the session key, Base64 twice) and the "aeskey_token" field (RSA PKCS#1
// v1.5 of the session key, Base64 twice).
class RequestEnvelope {
public:
    static constexpr std::string_view keyAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz1234567890";
    static constexpr std::size_t keyLength = 16;

    // 16 distinct characters: the first 16 of a uniform shuffle of the alphabet.
    static std::string makeSessionKey();
    // The "data" field of a signed query; nil only when the cipher call fails.
    static Fnd::Str encryptQuery(std::string_view signedQuery, std::string_view sessionKey);
    // The "aeskey_token" field; nil when the key is unusable or refuses the encryption.
    static Fnd::Str encryptKeyToken(std::string_view sessionKey, const RsaPublicKey* publicKey);
};
