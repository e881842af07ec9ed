#pragma once

#include <string>
#include <string_view>

namespace Sandbox {

// Password hashing, digests and random values of the sandbox's accounts (OpenSSL inside).
class AccountSecrets {
public:
    AccountSecrets() = delete;

    // "pbkdf2-sha256$<iterations>$<salt hex>$<hash hex>" with a fresh random salt.
    static std::string hashPassword(std::string_view password);
    // True when `password` matches a value made by hashPassword; false for "" or a malformed value.
    static bool verifyPassword(std::string_view password, std::string_view stored);
    // Lower-case hex SHA-256 of `text`: how tokens and credentials are stored.
    static std::string digest(std::string_view text);
    // `bytes` random bytes as lower-case hex.
    static std::string randomHex(size_t bytes);
    // `count` uniformly random decimal digits.
    static std::string randomDigits(size_t count);
};

}
