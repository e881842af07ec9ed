#pragma once

#include "platform/foundation/Str.h"

#include <string>
#include <string_view>

// AES-256-CBC with PKCS#7 padding and an all-zero IV, keyed by the SHA-256 of a password.
class AES {
public:
    // Base64 of the ciphertext; nil when the cipher fails.
    static Fnd::Str encrypt(std::string_view text, std::string_view password);
    // The text back; nil when it does not decrypt.
    static Fnd::Str decrypt(std::string_view base64, std::string_view password);
};
