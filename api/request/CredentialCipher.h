#pragma once

#include <optional>
#include <string>
#include <string_view>

// Sealing of stored credentials: "v1:" + Base64(AES-256-GCM with a random nonce) under a
// 32-byte per-install key. The empty text stays empty both ways.
class CredentialCipher {
public:
    static std::string makeKey();
    // Nothing only when the key is not 32 bytes.
    static std::optional<std::string> seal(std::string_view key, std::string_view plaintext);
    // Nothing when the text has no "v1:" prefix, is not Base64, or does not open under the key.
    static std::optional<std::string> open(std::string_view key, std::string_view sealed);
};
