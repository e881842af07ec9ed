#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// The cryptographic routines of the client over OpenSSL's default library context.
// Bytes travel in std::string; "nothing" is std::nullopt.
class Crypto {
public:
    // Raw digests.
    static std::string md5(std::string_view data);
    static std::string sha256(std::string_view data);
    // Each byte as two upper-case hexadecimal digits, in order.
    static std::string hexUpper(std::string_view bytes);

    // Standard Base64 (RFC 4648 alphabet, "=" padding, no line breaks).
    static std::string base64Encode(std::string_view bytes);
    // Strict: nothing for a length that is not a multiple of 4 or a character outside the alphabet.
    static std::optional<std::string> base64Decode(std::string_view text);

    // AES-CBC with PKCS#7 padding; the key size (16, 24 or 32 bytes) picks AES-128/192/256.
    // The IV must be 16 bytes. Nothing on a wrong size or a failed cipher call.
    static std::optional<std::string> aesCbcEncrypt(std::string_view key, std::string_view iv, std::string_view data);
    static std::optional<std::string> aesCbcDecrypt(std::string_view key, std::string_view iv, std::string_view data);

    // AES-256-GCM: nonce (12 bytes) || ciphertext || tag (16 bytes). Open answers nothing when
    // the key is not 32 bytes or the text was altered.
    static std::optional<std::string> aesGcmSeal(std::string_view key, std::string_view plaintext);
    static std::optional<std::string> aesGcmOpen(std::string_view key, std::string_view sealed);

    // Cryptographic random source. A failing source ends the process: nothing may go on without it.
    static std::string randomBytes(std::size_t count);
    // Uniform draw in [0, bound) without modulo bias; bound must be > 0.
    static std::uint32_t randomBelow(std::uint32_t bound);
};
