/*
 * Undoes the layers of an encrypted request with OpenSSL alone, and reads files from the source
 * tree. The data field and the key token share the same two Base64 layers, so both openers run
 * base64Decode twice before their own cipher step. Failures in decoding, key loading or decryption
 * come back as an empty optional.
 */
#include "tests/api/RequestPeer.h"

#include "tests/support/TestEnvironment.h"

#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/rsa.h>

#include <cstdio>
#include <fstream>
#include <sstream>

namespace RequestPeer {

std::optional<std::string> base64Decode(std::string_view text)
{
    // The output is sized in whole groups, four characters giving three bytes, so other lengths
    // are turned away first.
    if (text.size() % 4)
        return std::nullopt;
    std::string out(text.size() / 4 * 3, '\0');
    int length = EVP_DecodeBlock(reinterpret_cast<unsigned char*>(out.data()), reinterpret_cast<const unsigned char*>(text.data()), int(text.size()));
    if (length < 0)
        return std::nullopt;
    // EVP_DecodeBlock counts padded positions as zero bytes. "TQ==" decodes to length 3, and
    // taking off its 2 padding characters leaves 1 byte.
    std::size_t padding = text.ends_with("==") ? 2 : (text.ends_with("=") ? 1 : 0);
    out.resize(std::size_t(length) - padding);
    return out;
}

std::optional<std::string> openData(std::string_view data, std::string_view sessionKey)
{
    auto inner = base64Decode(data);
    if (!inner)
        return std::nullopt;
    auto cipherText = base64Decode(*inner);
    // The session key serves as both AES-128 key and IV. OpenSSL reads 16 bytes for each without
    // knowing the string's length.
    if (!cipherText || sessionKey.size() != 16)
        return std::nullopt;
    EVP_CIPHER_CTX* ctx = EVP_CIPHER_CTX_new();
    auto* key = reinterpret_cast<const unsigned char*>(sessionKey.data());
    // One spare block, since a decrypt update may need up to a block more room than its input.
    std::string out(cipherText->size() + 16, '\0');
    int written = 0;
    int last = 0;
    bool ok = EVP_DecryptInit_ex(ctx, EVP_aes_128_cbc(), nullptr, key, key)
        && EVP_DecryptUpdate(ctx, reinterpret_cast<unsigned char*>(out.data()), &written, reinterpret_cast<const unsigned char*>(cipherText->data()), int(cipherText->size()))
        && EVP_DecryptFinal_ex(ctx, reinterpret_cast<unsigned char*>(out.data()) + written, &last);
    EVP_CIPHER_CTX_free(ctx);
    if (!ok)
        return std::nullopt;
    out.resize(std::size_t(written + last));
    return out;
}

std::optional<std::string> openKeyToken(std::string_view token, const std::string& privateKeyPemPath)
{
    auto inner = base64Decode(token);
    if (!inner)
        return std::nullopt;
    auto cipherText = base64Decode(*inner);
    if (!cipherText)
        return std::nullopt;
    FILE* file = std::fopen((TestSupport::sourceDir() / privateKeyPemPath).c_str(), "r");
    if (!file)
        return std::nullopt;
    EVP_PKEY* key = PEM_read_PrivateKey(file, nullptr, nullptr, nullptr);
    std::fclose(file);
    if (!key)
        return std::nullopt;
    EVP_PKEY_CTX* ctx = EVP_PKEY_CTX_new(key, nullptr);
    // 512 bytes hold the result for RSA keys up to 4096 bits. The length goes in as capacity and
    // comes out as the plaintext size.
    std::string out(512, '\0');
    std::size_t length = out.size();
    bool ok = EVP_PKEY_decrypt_init(ctx) > 0 && EVP_PKEY_CTX_set_rsa_padding(ctx, RSA_PKCS1_PADDING) > 0
        && EVP_PKEY_decrypt(ctx, reinterpret_cast<unsigned char*>(out.data()), &length, reinterpret_cast<const unsigned char*>(cipherText->data()), cipherText->size()) > 0;
    EVP_PKEY_CTX_free(ctx);
    EVP_PKEY_free(key);
    if (!ok)
        return std::nullopt;
    out.resize(length);
    return out;
}

std::string readFile(const std::string& relativePath)
{
    std::ifstream in(TestSupport::sourceDir() / relativePath, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

}
