/*
 * Wraps OpenSSL's EVP calls and the platform's Base64 and hex helpers behind functions that take
 * and return byte strings. Both CBC directions share one routine steered by a flag, while GCM has
 * separate seal and open code because one produces the nonce and tag and the other consumes them.
 * Cipher failures come back as nothing, but a failed digest or random source aborts the process.
 */
#include "api/request/Crypto.h"

#include "platform/foundation/Base64.h"
#include "platform/foundation/Hex.h"
#include "platform/foundation/Log.h"

#include <openssl/evp.h>
#include <openssl/rand.h>

#include <cstdlib>
#include <memory>

namespace {

// Lets unique_ptr free the context on every return path, including the early ones after a failed
// cipher call.
struct CryptoCipherCtxFree {
    void operator()(EVP_CIPHER_CTX* ctx) const { EVP_CIPHER_CTX_free(ctx); }
};
using CryptoCipherCtx = std::unique_ptr<EVP_CIPHER_CTX, CryptoCipherCtxFree>;

std::string cryptoDigest(const EVP_MD* md, std::string_view data)
{
    unsigned char out[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    // The return type has no room for a failure, so the process stops here rather than pass on an
    // empty or partial digest as a real one.
    if (!EVP_Digest(data.data(), data.size(), out, &length, md, nullptr)) {
        Fnd::logError("digest failed");
        std::abort();
    }
    return std::string(reinterpret_cast<char*>(out), length);
}

// A null answer marks an unsupported key size, which the caller turns into nothing. The ciphers
// returned belong to OpenSSL and must not be freed.
const EVP_CIPHER* cryptoAesCbcCipher(std::size_t keySize)
{
    switch (keySize) {
    case 16:
        return EVP_aes_128_cbc();
    case 24:
        return EVP_aes_192_cbc();
    case 32:
        return EVP_aes_256_cbc();
    default:
        return nullptr;
    }
}

std::optional<std::string> cryptoAesCbc(bool encrypt, std::string_view key, std::string_view iv, std::string_view data)
{
    const EVP_CIPHER* cipher = cryptoAesCbcCipher(key.size());
    // OpenSSL receives bare pointers and reads as many bytes as the cipher needs, so both lengths
    // must be settled before the init call. The IV is one AES block, 16 bytes.
    if (!cipher || iv.size() != 16)
        return std::nullopt;
    CryptoCipherCtx ctx(EVP_CIPHER_CTX_new());
    if (!ctx)
        return std::nullopt;
    auto* keyBytes = reinterpret_cast<const unsigned char*>(key.data());
    auto* ivBytes = reinterpret_cast<const unsigned char*>(iv.data());
    if (!EVP_CipherInit_ex(ctx.get(), cipher, nullptr, keyBytes, ivBytes, encrypt ? 1 : 0))
        return std::nullopt;
    // PKCS#7 adds 1 to 16 bytes when encrypting: 5 bytes become 16, and 16 become 32. One spare
    // block covers both cases.
    std::string out(data.size() + 16, '\0');
    int written = 0;
    int last = 0;
    auto* outBytes = reinterpret_cast<unsigned char*>(out.data());
    if (!EVP_CipherUpdate(ctx.get(), outBytes, &written, reinterpret_cast<const unsigned char*>(data.data()), static_cast<int>(data.size())))
        return std::nullopt;
    // Writes the last block behind what the update produced. When decrypting it also checks and
    // strips the padding, so damaged data or a wrong key usually shows up as a failure here.
    if (!EVP_CipherFinal_ex(ctx.get(), outBytes + written, &last))
        return std::nullopt;
    // The buffer was sized for the worst case, so it is cut to the bytes really written; otherwise
    // trailing zeros would count as output.
    out.resize(static_cast<std::size_t>(written + last));
    return out;
}

constexpr std::size_t kGcmNonceSize = 12;
constexpr std::size_t kGcmTagSize = 16;

}

std::string Crypto::md5(std::string_view data)
{
    return cryptoDigest(EVP_md5(), data);
}

std::string Crypto::sha256(std::string_view data)
{
    return cryptoDigest(EVP_sha256(), data);
}

std::string Crypto::hexUpper(std::string_view bytes) { return Fnd::hexEncode(bytes, Fnd::HexCase::Upper); }

std::string Crypto::base64Encode(std::string_view bytes) { return Fnd::Base64::encode(bytes); }

std::optional<std::string> Crypto::base64Decode(std::string_view text) { return Fnd::Base64::decode(text); }

std::optional<std::string> Crypto::aesCbcEncrypt(std::string_view key, std::string_view iv, std::string_view data)
{
    return cryptoAesCbc(true, key, iv, data);
}

std::optional<std::string> Crypto::aesCbcDecrypt(std::string_view key, std::string_view iv, std::string_view data)
{
    return cryptoAesCbc(false, key, iv, data);
}

std::optional<std::string> Crypto::aesGcmSeal(std::string_view key, std::string_view plaintext)
{
    if (key.size() != 32)
        return std::nullopt;
    // GCM must not see the same nonce twice under one key, so each call draws a new one. Sealing
    // the same text twice therefore gives different bytes.
    std::string nonce = randomBytes(kGcmNonceSize);
    CryptoCipherCtx ctx(EVP_CIPHER_CTX_new());
    // The order matters: the cipher is chosen first, then the nonce length, and only then are key
    // and nonce loaded, because the length decides how many nonce bytes are read.
    if (!ctx || !EVP_EncryptInit_ex(ctx.get(), EVP_aes_256_gcm(), nullptr, nullptr, nullptr)
        || !EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_IVLEN, static_cast<int>(kGcmNonceSize), nullptr)
        || !EVP_EncryptInit_ex(ctx.get(), nullptr, nullptr, reinterpret_cast<const unsigned char*>(key.data()), reinterpret_cast<const unsigned char*>(nonce.data())))
        return std::nullopt;
    std::string out = nonce;
    // GCM does not pad, so the ciphertext is as long as the plaintext: 5 bytes seal to 12 + 5 + 16
    // = 33. The nonce is already in front, and resize keeps it.
    out.resize(kGcmNonceSize + plaintext.size() + kGcmTagSize);
    auto* body = reinterpret_cast<unsigned char*>(out.data()) + kGcmNonceSize;
    int written = 0;
    int last = 0;
    // The tag can be fetched only after the final step. By then written + last equals the
    // plaintext size, so the tag fills exactly the last 16 bytes.
    if (!EVP_EncryptUpdate(ctx.get(), body, &written, reinterpret_cast<const unsigned char*>(plaintext.data()), static_cast<int>(plaintext.size()))
        || !EVP_EncryptFinal_ex(ctx.get(), body + written, &last)
        || !EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_GET_TAG, static_cast<int>(kGcmTagSize), body + written + last))
        return std::nullopt;
    return out;
}

std::optional<std::string> Crypto::aesGcmOpen(std::string_view key, std::string_view sealed)
{
    // The shortest acceptable input is 28 bytes, a nonce and a tag around an empty ciphertext.
    // Without this check the size subtraction below would wrap around.
    if (key.size() != 32 || sealed.size() < kGcmNonceSize + kGcmTagSize)
        return std::nullopt;
    std::string_view nonce = sealed.substr(0, kGcmNonceSize);
    std::string_view body = sealed.substr(kGcmNonceSize, sealed.size() - kGcmNonceSize - kGcmTagSize);
    // Copied because the control call that sets the tag takes a non-const pointer.
    std::string tag(sealed.substr(sealed.size() - kGcmTagSize));
    CryptoCipherCtx ctx(EVP_CIPHER_CTX_new());
    if (!ctx || !EVP_DecryptInit_ex(ctx.get(), EVP_aes_256_gcm(), nullptr, nullptr, nullptr)
        || !EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_IVLEN, static_cast<int>(kGcmNonceSize), nullptr)
        || !EVP_DecryptInit_ex(ctx.get(), nullptr, nullptr, reinterpret_cast<const unsigned char*>(key.data()), reinterpret_cast<const unsigned char*>(nonce.data())))
        return std::nullopt;
    std::string out(body.size() + 16, '\0');
    auto* outBytes = reinterpret_cast<unsigned char*>(out.data());
    int written = 0;
    int last = 0;
    // The expected tag has to be set before the final step, which compares it. What the update
    // wrote is unverified until then, so the output is returned only after the final step
    // succeeds.
    if (!EVP_DecryptUpdate(ctx.get(), outBytes, &written, reinterpret_cast<const unsigned char*>(body.data()), static_cast<int>(body.size()))
        || !EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_TAG, static_cast<int>(kGcmTagSize), tag.data())
        || EVP_DecryptFinal_ex(ctx.get(), outBytes + written, &last) <= 0)
        return std::nullopt;
    out.resize(static_cast<std::size_t>(written + last));
    return out;
}

std::string Crypto::randomBytes(std::size_t count)
{
    std::string out(count, '\0');
    // A count of 0 skips the call and gives an empty string.
    if (count && RAND_bytes(reinterpret_cast<unsigned char*>(out.data()), static_cast<int>(count)) != 1) {
        Fnd::logError("the random source failed");
        std::abort();
    }
    return out;
}

std::uint32_t Crypto::randomBelow(std::uint32_t bound)
{
    if (bound <= 1)
        return 0;
    // Reject the top values that would make some results more likely than others.
    const std::uint64_t range = std::uint64_t(1) << 32;
    // The largest multiple of bound that fits in the range. For bound 10 it is 4294967290, so the
    // six draws from 4294967290 to 4294967295 are repeated. For a power of two it is 2^32 itself,
    // which is why 64 bits are needed.
    const std::uint64_t limit = range - range % bound;
    for (;;) {
        std::uint32_t draw = 0;
        std::string bytes = randomBytes(sizeof draw);
        for (unsigned char byte : bytes)
            draw = (draw << 8) | byte;
        if (draw < limit)
            return draw % bound;
    }
}
