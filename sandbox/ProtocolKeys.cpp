/*
 * Holds the RSA key and the salt, and decrypts with OpenSSL. load reads both files and passes them
 * to the constructor, which refuses a key or salt of the wrong form, so a constructed object is
 * ready for rsaDecrypt.
 */
#include "sandbox/ProtocolKeys.h"

#include "sandbox/FileText.h"

#include <fstream>
#include <openssl/bio.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/rsa.h>
#include <sstream>
#include <stdexcept>

namespace Sandbox {

// Owns the OpenSSL key, so it is freed even when the constructor throws after reading it.
struct ProtocolKeys::KeyHandle {
    EVP_PKEY* key { nullptr };
    ~KeyHandle() { EVP_PKEY_free(key); }
};

ProtocolKeys ProtocolKeys::load(const std::filesystem::path& folder)
{
    std::string salt = fileText(folder / "salt.txt");
    // Line ends that an editor leaves after the salt would otherwise count towards its length and
    // enter each signature.
    while (!salt.empty() && (salt.back() == '\n' || salt.back() == '\r'))
        salt.pop_back();
    return ProtocolKeys(fileText(folder / "rsa_private.pem"), std::move(salt));
}

ProtocolKeys::ProtocolKeys(std::string_view privateKeyPem, std::string salt)
    : m_key(std::make_unique<KeyHandle>())
    , m_salt(std::move(salt))
{
    // The BIO reads the caller's bytes without copying them, so it is used and freed before the
    // constructor returns.
    BIO* bio = BIO_new_mem_buf(privateKeyPem.data(), static_cast<int>(privateKeyPem.size()));
    m_key->key = bio ? PEM_read_bio_PrivateKey(bio, nullptr, nullptr, nullptr) : nullptr;
    BIO_free(bio);
    if (!m_key->key || EVP_PKEY_get_base_id(m_key->key) != EVP_PKEY_RSA)
        throw std::runtime_error("sandbox: the request private key is not a readable RSA key");
    if (m_salt.size() != 32)
        throw std::runtime_error("sandbox: the salt must hold 32 characters");
}

// Defaulted here, where KeyHandle is complete: unique_ptr needs the full type to delete it.
ProtocolKeys::~ProtocolKeys() = default;
ProtocolKeys::ProtocolKeys(ProtocolKeys&&) noexcept = default;
ProtocolKeys& ProtocolKeys::operator=(ProtocolKeys&&) noexcept = default;

std::optional<std::string> ProtocolKeys::rsaDecrypt(std::string_view cipher) const
{
    // A session key fits one block: exactly one private-key operation per request.
    size_t block = static_cast<size_t>(EVP_PKEY_get_size(m_key->key));
    if (block == 0 || cipher.size() != block)
        return std::nullopt;
    EVP_PKEY_CTX* context = EVP_PKEY_CTX_new(m_key->key, nullptr);
    bool ok = context && EVP_PKEY_decrypt_init(context) > 0
        && EVP_PKEY_CTX_set_rsa_padding(context, RSA_PKCS1_PADDING) > 0;
    std::string plain(block, '\0');
    // Goes in as the room available and comes out as the bytes decrypted: for a 2048-bit key and a
    // 16-byte session key, 256 in and 16 out.
    size_t length = plain.size();
    ok = ok
        && EVP_PKEY_decrypt(context, reinterpret_cast<unsigned char*>(plain.data()), &length,
               reinterpret_cast<const unsigned char*>(cipher.data()), block)
            > 0;
    EVP_PKEY_CTX_free(context);
    if (!ok)
        return std::nullopt;
    plain.resize(length);
    return plain;
}

}
