/*
 * Verifies a PEM certificate chain for a host name with OpenSSL and returns a verdict with its
 * reason. The chain's first certificate is taken as the server's own. Roots come from the
 * configured CA file, or from OpenSSL's default paths when that name is empty. Purpose and
 * expected name are set on the context before the one verification call, and a step that fails
 * ends the evaluation with a false verdict.
 */
#include "platform/web/CertificateTrust.h"

#include <memory>

#include <arpa/inet.h>
#include <openssl/err.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <openssl/x509_vfy.h>
#include <openssl/x509v3.h>

namespace Web {

namespace {

    struct FreeBio {
        void operator()(BIO* bio) const { BIO_free(bio); }
    };
    struct FreeStore {
        void operator()(X509_STORE* store) const { X509_STORE_free(store); }
    };
    struct FreeContext {
        void operator()(X509_STORE_CTX* context) const { X509_STORE_CTX_free(context); }
    };
    struct FreeChain {
        // Frees the certificates along with the stack that holds them.
        void operator()(STACK_OF(X509) * chain) const { sk_X509_pop_free(chain, X509_free); }
    };

    bool isAddress(const std::string& host)
    {
        // Sixteen bytes hold an IPv6 address, the larger of the two forms.
        unsigned char address[16];
        return inet_pton(AF_INET, host.c_str(), address) == 1 || inet_pton(AF_INET6, host.c_str(), address) == 1;
    }

    // Every certificate of the PEM text, in order; false when a block does not read or
    // there is none.
    bool readChain(std::string_view pem, STACK_OF(X509) * chain)
    {
        std::unique_ptr<BIO, FreeBio> bio(BIO_new_mem_buf(pem.data(), static_cast<int>(pem.size())));
        if (!bio)
            return false;
        for (;;) {
            // Leaves only the last read's error in the queue for the check after the loop.
            ERR_clear_error();
            X509* certificate = PEM_read_bio_X509(bio.get(), nullptr, nullptr, nullptr);
            if (!certificate)
                break;
            sk_X509_push(chain, certificate);
        }
        // The end of the text shows as "no start line"; anything else is a damaged block.
        auto error = ERR_peek_last_error();
        // With two good blocks, the third read finds no start line and the result is true with two
        // certificates. Text without a block ends the same way but leaves the stack empty, so it
        // is refused.
        bool atEnd = ERR_GET_LIB(error) == ERR_LIB_PEM && ERR_GET_REASON(error) == PEM_R_NO_START_LINE;
        ERR_clear_error();
        return atEnd && sk_X509_num(chain) > 0;
    }

}

CertificateTrust::CertificateTrust(std::string caFile)
    : m_caFile(std::move(caFile))
{
}

CertificateTrust::Verdict CertificateTrust::evaluate(std::string_view chainPem, std::string_view hostView) const
{
    std::string host(hostView);
    // inet_pton takes no brackets: "[::1]" becomes "::1", while "[]" becomes empty and is refused
    // below.
    if (host.size() >= 2 && host.front() == '[' && host.back() == ']')
        host = host.substr(1, host.size() - 2);
    if (host.empty())
        return { false, "no host name" };

    std::unique_ptr<STACK_OF(X509), FreeChain> chain(sk_X509_new_null());
    if (!chain || !readChain(chainPem, chain.get()))
        return { false, "unreadable certificate chain" };

    std::unique_ptr<X509_STORE, FreeStore> store(X509_STORE_new());
    if (!store)
        return { false, "out of memory" };
    bool loaded = m_caFile.empty() ? X509_STORE_set_default_paths(store.get()) == 1
                                   : X509_STORE_load_file(store.get(), m_caFile.c_str()) == 1;
    ERR_clear_error();
    if (!loaded)
        return { false, "cannot read the CA file" };

    // Declared after the chain and the store, so it is destroyed before them; it refers to both
    // without owning the chain.
    std::unique_ptr<X509_STORE_CTX, FreeContext> context(X509_STORE_CTX_new());
    X509* leaf = sk_X509_value(chain.get(), 0);
    if (!context || X509_STORE_CTX_init(context.get(), store.get(), leaf, chain.get()) != 1
        || X509_STORE_CTX_set_default(context.get(), "ssl_server") != 1) {
        ERR_clear_error();
        return { false, "cannot set up the verification" };
    }
    X509_VERIFY_PARAM* param = X509_STORE_CTX_get0_param(context.get());
    // Refuses a wildcard that fills only part of a label, such as "w*"; a label that is just "*"
    // can still match.
    X509_VERIFY_PARAM_set_hostflags(param, X509_CHECK_FLAG_NO_PARTIAL_WILDCARDS);
    // An address is compared with the certificate's IP entries, a name with its DNS names.
    bool named = isAddress(host) ? X509_VERIFY_PARAM_set1_ip_asc(param, host.c_str()) == 1
                                 : X509_VERIFY_PARAM_set1_host(param, host.c_str(), host.size()) == 1;
    if (!named) {
        ERR_clear_error();
        return { false, "bad host name" };
    }

    int verified = X509_verify_cert(context.get());
    ERR_clear_error();
    if (verified == 1)
        return { true, "ok" };
    int error = X509_STORE_CTX_get_error(context.get());
    // Verification can fail without recording a certificate error; its text would then read as
    // success, so a fixed reason is given.
    if (error == X509_V_OK)
        return { false, "verification failed" };
    // Depth 0 is the server's certificate, and higher numbers are its issuers.
    return { false, std::string(X509_verify_cert_error_string(error)) + " (depth "
            + std::to_string(X509_STORE_CTX_get_error_depth(context.get())) + ")" };
}

}
