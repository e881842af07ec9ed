/*
 * Turns passwords into self-describing salted PBKDF2 strings and checks them again, and supplies
 * SHA-256 digests and random values. Hashing and checking share the same derivation; the check
 * reads the iteration count, salt and hash length from the stored string instead of the constants.
 * Failures inside OpenSSL throw, while malformed stored text just yields false.
 */
#include "sandbox/AccountSecrets.h"

#include "platform/foundation/Hex.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>
#include <stdexcept>
#include <vector>

namespace Sandbox {

namespace AccountSecretsDetail {

// Raising this affects new hashes only, since older ones carry their own count.
constexpr int pbkdf2Iterations = 10000;
constexpr size_t pbkdf2Length = 32;

std::string hexOf(const unsigned char* bytes, size_t size)
{
    return Fnd::hexEncode(std::string_view(reinterpret_cast<const char*>(bytes), size));
}

// Empty input counts as a failure, so an accepted salt or hash has at least one byte. On failure
// `bytes` is left as it was.
bool bytesOfHex(std::string_view hex, std::vector<unsigned char>& bytes)
{
    auto decoded = hex.empty() ? std::nullopt : Fnd::hexDecode(hex);
    if (!decoded)
        return false;
    bytes.assign(decoded->begin(), decoded->end());
    return true;
}

std::vector<unsigned char> randomBytes(size_t count)
{
    std::vector<unsigned char> bytes(count);
    // Throws instead of handing back the zero-filled buffer when the generator fails.
    if (count && RAND_bytes(bytes.data(), static_cast<int>(count)) != 1)
        throw std::runtime_error("sandbox: no random bytes");
    return bytes;
}

std::vector<unsigned char> pbkdf2(std::string_view password, const std::vector<unsigned char>& salt, int iterations, size_t length)
{
    std::vector<unsigned char> out(length);
    if (PKCS5_PBKDF2_HMAC(password.data(), static_cast<int>(password.size()), salt.data(), static_cast<int>(salt.size()), iterations,
            EVP_sha256(), static_cast<int>(length), out.data())
        != 1)
        throw std::runtime_error("sandbox: PBKDF2 failed");
    return out;
}

}

std::string AccountSecrets::hashPassword(std::string_view password)
{
    using namespace AccountSecretsDetail;
    auto salt = randomBytes(16);
    auto hash = pbkdf2(password, salt, pbkdf2Iterations, pbkdf2Length);
    return "pbkdf2-sha256$" + std::to_string(pbkdf2Iterations) + "$" + hexOf(salt.data(), salt.size()) + "$"
        + hexOf(hash.data(), hash.size());
}

bool AccountSecrets::verifyPassword(std::string_view password, std::string_view stored)
{
    using namespace AccountSecretsDetail;
    constexpr std::string_view prefix = "pbkdf2-sha256$";
    if (stored.substr(0, prefix.size()) != prefix)
        return false;
    auto rest = stored.substr(prefix.size());
    auto first = rest.find('$');
    // A missing first separator is passed on as npos, so one test covers both. With 10000
    // iterations and a 16-byte salt, first is 5 and second is 38, and the salt's 32 hex digits
    // start at 6.
    auto second = first == std::string_view::npos ? first : rest.find('$', first + 1);
    if (second == std::string_view::npos)
        return false;
    int iterations = 0;
    for (char c : rest.substr(0, first)) {
        // The limit is tested before multiplying, so the largest count that can come out is
        // 100,000,009, which fits an int. An empty number stays 0 and is refused below.
        if (c < '0' || c > '9' || iterations > 10'000'000)
            return false;
        iterations = iterations * 10 + (c - '0');
    }
    std::vector<unsigned char> salt;
    std::vector<unsigned char> expected;
    if (iterations < 1 || !bytesOfHex(rest.substr(first + 1, second - first - 1), salt)
        || !bytesOfHex(rest.substr(second + 1), expected))
        return false;
    // Deriving exactly as many bytes as were stored keeps both buffers the same size for the
    // comparison.
    auto actual = pbkdf2(password, salt, iterations, expected.size());
    // Takes the same time wherever the bytes differ, unlike memcmp.
    return CRYPTO_memcmp(actual.data(), expected.data(), expected.size()) == 0;
}

std::string AccountSecrets::digest(std::string_view text)
{
    unsigned char hash[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    if (EVP_Digest(text.data(), text.size(), hash, &length, EVP_sha256(), nullptr) != 1)
        throw std::runtime_error("sandbox: SHA-256 failed");
    return AccountSecretsDetail::hexOf(hash, length);
}

std::string AccountSecrets::randomHex(size_t bytes)
{
    auto random = AccountSecretsDetail::randomBytes(bytes);
    return AccountSecretsDetail::hexOf(random.data(), random.size());
}

std::string AccountSecrets::randomDigits(size_t count)
{
    std::string digits;
    // A round may fall short because of dropped bytes, so it repeats until enough digits are
    // there. The 250 accepted values give each digit 25 times; 137, for example, becomes '7'.
    while (digits.size() < count) {
        // Bytes of 250 and above are dropped so that every digit is equally likely.
        for (unsigned char byte : AccountSecretsDetail::randomBytes(count)) {
            if (byte < 250 && digits.size() < count)
                digits.push_back(static_cast<char>('0' + byte % 10));
        }
    }
    return digits;
}

}
