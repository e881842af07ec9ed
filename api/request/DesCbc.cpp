/*
 * Encrypts and decrypts with DES-CBC through OpenSSL's provider interface. Both public operations
 * run through desRun, which takes the shared cipher, fits key and IV to 8 bytes and makes a new
 * cipher context for each call. If the providers or the cipher could not be loaded, the shared
 * pointer stays null, isAvailable() answers false and both operations return nothing.
 */
#include "api/request/DesCbc.h"

#include "platform/foundation/Log.h"

#include <openssl/evp.h>
#include <openssl/provider.h>

#include <memory>

namespace {

// The legacy provider lives in this context only: loading it into the default context
// would change what every other cipher and TLS fetch.
struct DesLegacyContext {
    OSSL_LIB_CTX* context { nullptr };
    EVP_CIPHER* cipher { nullptr };

    DesLegacyContext()
    {
        context = OSSL_LIB_CTX_new();
        if (!context)
            return;
        // Loading a provider by name turns off OpenSSL's automatic loading of the default one in
        // that context, so both are named here. On failure the cipher member keeps its null value.
        if (!OSSL_PROVIDER_load(context, "legacy") || !OSSL_PROVIDER_load(context, "default")) {
            Fnd::logError("DES: the legacy provider is not available");
            return;
        }
        cipher = EVP_CIPHER_fetch(context, "DES-CBC", nullptr);
        if (!cipher)
            Fnd::logError("DES: DES-CBC is not available");
    }
};

// The first call builds the context, and C++ runs that initialisation once even when threads
// arrive together. A failed setup is kept as well: later calls get null again without a new
// attempt.
const EVP_CIPHER* desLegacyCipher()
{
    // Made once and kept for the process: the fetched cipher must outlive every caller.
    static DesLegacyContext* s_context = new DesLegacyContext;
    return s_context->cipher;
}

// OpenSSL reads exactly 8 bytes for key and IV whatever length the caller gave. "abc" becomes
// those three bytes and five zeros; "0123456789" becomes "01234567".
std::string desEightBytes(std::string_view text)
{
    std::string out(text.substr(0, 8));
    out.resize(8, '\0');
    return out;
}

std::optional<std::string> desRun(bool encrypt, std::string_view key, std::string_view iv, std::string_view data)
{
    const EVP_CIPHER* cipher = desLegacyCipher();
    if (!cipher)
        return std::nullopt;
    std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)> ctx(EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free);
    std::string keyBytes = desEightBytes(key);
    std::string ivBytes = desEightBytes(iv);
    // The context is tested first, so the init call never runs on a null one.
    if (!ctx
        || !EVP_CipherInit_ex2(ctx.get(), cipher, reinterpret_cast<const unsigned char*>(keyBytes.data()), reinterpret_cast<const unsigned char*>(ivBytes.data()), encrypt ? 1 : 0, nullptr))
        return std::nullopt;
    // Padding adds 1 to 8 bytes when encrypting: 5 bytes become 8, and 8 become 16.
    std::string out(data.size() + 8, '\0');
    auto* outBytes = reinterpret_cast<unsigned char*>(out.data());
    int written = 0;
    int last = 0;
    // The final step writes behind the update's output, and when decrypting it removes the padding
    // and fails if that is malformed.
    if (!EVP_CipherUpdate(ctx.get(), outBytes, &written, reinterpret_cast<const unsigned char*>(data.data()), static_cast<int>(data.size()))
        || !EVP_CipherFinal_ex(ctx.get(), outBytes + written, &last))
        return std::nullopt;
    out.resize(static_cast<std::size_t>(written + last));
    return out;
}

}

bool DesCbc::isAvailable()
{
    return desLegacyCipher() != nullptr;
}

std::optional<std::string> DesCbc::encrypt(std::string_view key, std::string_view iv, std::string_view data)
{
    return desRun(true, key, iv, data);
}

std::optional<std::string> DesCbc::decrypt(std::string_view key, std::string_view iv, std::string_view data)
{
    return desRun(false, key, iv, data);
}
