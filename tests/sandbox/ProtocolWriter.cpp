/*
 * Builds the encrypted request form that a client sends, using OpenSSL directly. A query is signed
 * with the salt, the signed text is encrypted under the session key, and the session key itself is
 * encrypted under the server's public key; both results become form fields. The building methods
 * are const and read the struct's three strings, so the public key and the salt have to be set
 * before a form is built.
 */
#include "tests/sandbox/ProtocolWriter.h"

#include <memory>
#include <openssl/bio.h>
#include <openssl/evp.h>
#include <openssl/rsa.h>
#include <openssl/x509.h>
#include <stdexcept>

namespace SandboxTesting {

std::string ProtocolWriter::encode(std::string_view value)
{
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    // The byte is taken as unsigned so that c >> 4 stays within 0 to 15 for bytes above 127: 0xE5
    // becomes "%E5".
    for (unsigned char c : value) {
        bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-'
            || c == '.' || c == '_' || c == '~';
        if (plain) {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out;
}

std::string ProtocolWriter::md5Upper(std::string_view text)
{
    // Sized for the largest digest; MD5 fills 16 bytes, which gives 32 characters.
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned length = 0;
    EVP_Digest(text.data(), text.size(), digest, &length, EVP_md5(), nullptr);
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    for (unsigned i = 0; i < length; ++i) {
        out += hex[digest[i] >> 4];
        out += hex[digest[i] & 15];
    }
    return out;
}

std::string ProtocolWriter::base64(std::string_view bytes)
{
    // Four characters for each group of three bytes begun, plus one for the terminating zero
    // EVP_EncodeBlock writes. 16 bytes need 4 * 6 + 1 = 25; the call returns 24, and the resize
    // drops the zero.
    std::string out(4 * ((bytes.size() + 2) / 3) + 1, '\0');
    int length = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()),
        reinterpret_cast<const unsigned char*>(bytes.data()), static_cast<int>(bytes.size()));
    out.resize(static_cast<size_t>(length));
    return out;
}

std::string ProtocolWriter::formBody(const std::vector<std::pair<std::string, std::string>>& fields)
{
    std::string body;
    for (auto& [name, value] : fields) {
        if (!body.empty())
            body += '&';
        body += encode(name) + "=" + encode(value);
    }
    return body;
}

// The query is hashed as given, so it must already be encoded. The salt enters only the hash and
// is not part of the result.
std::string ProtocolWriter::sign(std::string_view query) const
{
    return std::string(query) + "&sign=" + md5Upper(std::string(query) + salt);
}

std::string ProtocolWriter::data(std::string_view signedQuery) const
{
    // AES-128 reads 16 bytes through this pointer, for the key and again for the IV, so sessionKey
    // must not be shorter.
    auto* key = reinterpret_cast<const unsigned char*>(sessionKey.data());
    std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)> context(EVP_CIPHER_CTX_new(), EVP_CIPHER_CTX_free);
    // Padding adds 1 to 16 bytes: a text of 32 bytes becomes 48.
    std::string cipher(signedQuery.size() + 16, '\0');
    int written = 0;
    int last = 0;
    EVP_EncryptInit_ex(context.get(), EVP_aes_128_cbc(), nullptr, key, key);
    EVP_EncryptUpdate(context.get(), reinterpret_cast<unsigned char*>(cipher.data()), &written,
        reinterpret_cast<const unsigned char*>(signedQuery.data()), static_cast<int>(signedQuery.size()));
    // Writes the padded last block right behind the blocks already written; the two lengths
    // together give the true size.
    EVP_EncryptFinal_ex(context.get(), reinterpret_cast<unsigned char*>(cipher.data()) + written, &last);
    cipher.resize(static_cast<size_t>(written + last));
    return base64(base64(cipher));
}

std::string ProtocolWriter::token() const
{
    return base64(base64(keyCipher()));
}

std::string ProtocolWriter::keyCipher() const
{
    // Base64 text is longer than what it decodes to, so its own length is room enough.
    std::string der(publicKeyBase64.size(), '\0');
    int length = EVP_DecodeBlock(reinterpret_cast<unsigned char*>(der.data()),
        reinterpret_cast<const unsigned char*>(publicKeyBase64.data()), static_cast<int>(publicKeyBase64.size()));
    if (length < 0)
        throw std::runtime_error("public key is not Base64");
    der.resize(static_cast<size_t>(length));
    // d2i_PUBKEY moves the pointer it is given, so it gets a copy and der keeps owning the bytes.
    const auto* bytes = reinterpret_cast<const unsigned char*>(der.data());
    // EVP_DecodeBlock keeps the padding's zero bytes; d2i reads only what the key holds.
    std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)> key(d2i_PUBKEY(nullptr, &bytes, length), EVP_PKEY_free);
    if (!key)
        throw std::runtime_error("public key does not import");
    std::unique_ptr<EVP_PKEY_CTX, decltype(&EVP_PKEY_CTX_free)> context(EVP_PKEY_CTX_new(key.get(), nullptr),
        EVP_PKEY_CTX_free);
    EVP_PKEY_encrypt_init(context.get());
    // This padding contains random bytes, so two tokens for the same session key differ and cannot
    // be compared as text.
    EVP_PKEY_CTX_set_rsa_padding(context.get(), RSA_PKCS1_PADDING);
    size_t size = 0;
    auto* plain = reinterpret_cast<const unsigned char*>(sessionKey.data());
    // With no output buffer the call only reports the size needed, for example 256 bytes for a
    // 2048-bit key.
    EVP_PKEY_encrypt(context.get(), nullptr, &size, plain, sessionKey.size());
    std::string cipher(size, '\0');
    if (EVP_PKEY_encrypt(context.get(), reinterpret_cast<unsigned char*>(cipher.data()), &size, plain, sessionKey.size()) <= 0)
        throw std::runtime_error("RSA encryption failed");
    cipher.resize(size);
    return cipher;
}

// Both fields must come from the same sessionKey, or the receiver could not decrypt the data.
// Their "+", "/" and "=" are percent-encoded by formBody.
std::string ProtocolWriter::form(std::string_view query) const
{
    return formBody({ { "data", data(sign(query)) }, { "aeskey_token", token() } });
}

// Only the action is encoded, as the fixed values contain no character that needs it.
std::string commonQuery(std::string_view action)
{
    return "api=" + ProtocolWriter::encode(action)
        + "&api_version=40&app_type=200&appid=1&client_id=0&client_type=2&client_version=12.0&domain=b1"
          "&is_cn_ip=1&is_vip=0&openudid=&tgid=1001&version=1";
}

}
