/*
 * Turns configured text into an OpenSSL public key and encrypts with it. make() parses the text,
 * refuses a key that is not RSA and gives the rest to a Handle, which frees the key at its end.
 * encrypt() then cuts its input to the key's size and joins the cipher blocks.
 */
#include "api/request/RsaPublicKey.h"

#include "api/request/Crypto.h"

#include <openssl/bio.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/rsa.h>
#include <openssl/x509.h>

#include <algorithm>

struct RsaPublicKey::Handle {
    EVP_PKEY* key { nullptr };
    ~Handle() { EVP_PKEY_free(key); }
};

namespace {

EVP_PKEY* rsaKeyFromText(std::string_view text)
{
    if (text.find("-----BEGIN") != std::string_view::npos) {
        BIO* bio = BIO_new_mem_buf(text.data(), static_cast<int>(text.size()));
        if (!bio)
            return nullptr;
        EVP_PKEY* key = PEM_read_bio_PUBKEY(bio, nullptr, nullptr, nullptr);
        BIO_free(bio);
        return key;
    }
    std::string compact;
    // The Base64 may come wrapped or indented; line breaks and blanks go before decoding.
    std::copy_if(text.begin(), text.end(), std::back_inserter(compact), [](char c) { return c != '\n' && c != '\r' && c != ' '; });
    auto der = Crypto::base64Decode(compact);
    if (!der)
        return nullptr;
    // d2i_PUBKEY moves the pointer it is given, so it gets this local one.
    auto* bytes = reinterpret_cast<const unsigned char*>(der->data());
    return d2i_PUBKEY(nullptr, &bytes, static_cast<long>(der->size()));
}

}

RsaPublicKey::RsaPublicKey(std::unique_ptr<Handle> handle)
    : m_handle(std::move(handle))
{
}

RsaPublicKey::~RsaPublicKey() = default;

std::shared_ptr<RsaPublicKey> RsaPublicKey::make(std::string_view text)
{
    EVP_PKEY* key = rsaKeyFromText(text);
    if (!key)
        return nullptr;
    if (EVP_PKEY_get_base_id(key) != EVP_PKEY_RSA) {
        EVP_PKEY_free(key);
        return nullptr;
    }
    auto handle = std::make_unique<Handle>();
    handle->key = key;
    return std::make_shared<RsaPublicKey>(std::move(handle));
}

int RsaPublicKey::sizeInBytes() const
{
    return EVP_PKEY_get_size(m_handle->key);
}

std::optional<std::string> RsaPublicKey::encrypt(std::string_view data) const
{
    const std::size_t modulus = static_cast<std::size_t>(sizeInBytes());
    if (modulus <= 11)
        return std::nullopt;
    // The padding takes at least 11 bytes of each block. A 2048-bit key has 256 bytes and takes
    // 245: 300 bytes of input become blocks of 245 and 55, and 512 bytes of output.
    const std::size_t blockInput = modulus - 11;
    EVP_PKEY_CTX* ctx = EVP_PKEY_CTX_new(m_handle->key, nullptr);
    if (!ctx)
        return std::nullopt;
    std::string out;
    bool ok = EVP_PKEY_encrypt_init(ctx) > 0 && EVP_PKEY_CTX_set_rsa_padding(ctx, RSA_PKCS1_PADDING) > 0;
    // Empty input still gets one pass and so yields one cipher block.
    for (std::size_t offset = 0; ok && (offset < data.size() || (offset == 0 && data.empty())); offset += blockInput) {
        std::string_view block = data.substr(offset, blockInput);
        std::string cipher(modulus, '\0');
        // Goes in as the room available and comes back as the bytes written.
        std::size_t length = cipher.size();
        ok = EVP_PKEY_encrypt(ctx, reinterpret_cast<unsigned char*>(cipher.data()), &length, reinterpret_cast<const unsigned char*>(block.data()), block.size()) > 0;
        cipher.resize(length);
        out += cipher;
        if (data.empty())
            break;
    }
    EVP_PKEY_CTX_free(ctx);
    if (!ok)
        return std::nullopt;
    return out;
}
