#include "platform/web/CertificateTrust.h"
#include "platform/foundation/HttpClient.h"
#include "tests/support/SandboxPeer.h"
#include "tests/support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <fstream>
#include <memory>
#include <sstream>

namespace {

struct FreeKey {
    void operator()(EVP_PKEY* key) const { EVP_PKEY_free(key); }
};
struct FreeCertificate {
    void operator()(X509* certificate) const { X509_free(certificate); }
};
using Key = std::unique_ptr<EVP_PKEY, FreeKey>;
using Certificate = std::unique_ptr<X509, FreeCertificate>;

struct Issue {
    std::string name {};
    std::string altNames {}; // "DNS:a,IP:1.2.3.4"; none when empty
    bool authority { false };
    long notBefore { -3600 }; // seconds from now
    long notAfter { 86400 };
    std::string usage { "serverAuth" };
};

void addExtension(X509* certificate, X509* issuer, int nid, const std::string& value)
{
    X509V3_CTX context;
    X509V3_set_ctx_nodb(&context);
    X509V3_set_ctx(&context, issuer, certificate, nullptr, nullptr, 0);
    X509_EXTENSION* extension = X509V3_EXT_conf_nid(nullptr, &context, nid, value.c_str());
    ASSERT_NE(extension, nullptr) << value;
    X509_add_ext(certificate, extension, -1);
    X509_EXTENSION_free(extension);
}

// A certificate for `key`, signed by `issuerKey` as `issuer` (itself when null).
Certificate issue(const Issue& what, EVP_PKEY* key, X509* issuer, EVP_PKEY* issuerKey)
{
    static long serial = 1;
    Certificate certificate(X509_new());
    X509* raw = certificate.get();
    X509_set_version(raw, 2);
    ASN1_INTEGER_set(X509_get_serialNumber(raw), serial++);
    X509_gmtime_adj(X509_getm_notBefore(raw), what.notBefore);
    X509_gmtime_adj(X509_getm_notAfter(raw), what.notAfter);
    X509_NAME* name = X509_get_subject_name(raw);
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>(what.name.c_str()), -1, -1, 0);
    X509_set_issuer_name(raw, issuer ? X509_get_subject_name(issuer) : name);
    X509_set_pubkey(raw, key);
    X509* signer = issuer ? issuer : raw;
    addExtension(raw, signer, NID_basic_constraints, what.authority ? "critical,CA:TRUE" : "critical,CA:FALSE");
    addExtension(raw, signer, NID_key_usage, what.authority ? "critical,keyCertSign,cRLSign" : "critical,digitalSignature");
    if (!what.authority)
        addExtension(raw, signer, NID_ext_key_usage, what.usage);
    if (!what.altNames.empty())
        addExtension(raw, signer, NID_subject_alt_name, what.altNames);
    addExtension(raw, signer, NID_subject_key_identifier, "hash");
    if (issuer)
        addExtension(raw, signer, NID_authority_key_identifier, "keyid:always");
    X509_sign(raw, issuerKey ? issuerKey : key, EVP_sha256());
    return certificate;
}

std::string pem(X509* certificate)
{
    BIO* bio = BIO_new(BIO_s_mem());
    PEM_write_bio_X509(bio, certificate);
    char* data = nullptr;
    long length = BIO_get_mem_data(bio, &data);
    std::string text(data, static_cast<std::size_t>(length));
    BIO_free(bio);
    return text;
}

std::string fileText(const std::filesystem::path& path)
{
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

Key newKey() { return Key(EVP_EC_gen("P-256")); }

// An authority of the test's own, in a file, with an intermediate and certificates it signed.
class CertificateTrustTest : public testing::Test {
protected:
    CertificateTrustTest()
    {
        root = issue({ .name = "Trust Test CA", .authority = true, .notAfter = 86400 * 30 }, rootKey.get(), nullptr, nullptr);
        intermediate = issue({ .name = "Trust Test Intermediate", .authority = true }, intermediateKey.get(), root.get(), rootKey.get());
        caFile = environment.root() / "ca.pem";
        std::ofstream(caFile) << pem(root.get());
    }

    // A server certificate from the root, or from the intermediate.
    std::string leaf(Issue what, bool fromIntermediate = false)
    {
        auto key = newKey();
        auto certificate = fromIntermediate ? issue(what, key.get(), intermediate.get(), intermediateKey.get())
                                            : issue(what, key.get(), root.get(), rootKey.get());
        return pem(certificate.get());
    }

    TestSupport::TestEnvironment environment;
    Key rootKey { newKey() };
    Key intermediateKey { newKey() };
    Certificate root;
    Certificate intermediate;
    std::filesystem::path caFile;
};

TEST_F(CertificateTrustTest, ChainsToTheConfiguredAuthorityForTheNamedHostOnly)
{
    const Issue web { .name = "web", .altNames = "DNS:web.example.test,DNS:*.wild.example.test,IP:10.0.0.1" };
    const std::string good = leaf(web);
    const std::string fromIntermediate = leaf(web, true);
    const std::string intermediatePem = pem(intermediate.get());
    auto strangerKey = newKey();
    auto stranger = issue({ .name = "web.example.test", .altNames = "DNS:web.example.test" }, strangerKey.get(), nullptr, nullptr);
    std::string garbled = good;
    garbled.replace(garbled.size() / 2, 8, "!!!!!!!!");

    struct Case {
        const char* what;
        std::string chain;
        std::string host;
        bool trusted;
        std::string reason; // part of the refusal's reason
    };
    const Case cases[] {
        { "named host", good, "web.example.test", true, "ok" },
        { "names compare without case", good, "WEB.Example.TEST", true, "ok" },
        { "wildcard label", good, "a.wild.example.test", true, "ok" },
        { "address", good, "10.0.0.1", true, "ok" },
        { "leaf then its intermediate", fromIntermediate + intermediatePem, "web.example.test", true, "ok" },
        { "another host", good, "other.example.test", false, "hostname mismatch" },
        { "the name a wildcard stands under", good, "wild.example.test", false, "hostname mismatch" },
        { "two labels for a wildcard", good, "a.b.wild.example.test", false, "hostname mismatch" },
        { "host with the name as a prefix", good, "web.example.test.evil.test", false, "hostname mismatch" },
        { "another address", good, "10.0.0.2", false, "IP address mismatch" },
        { "no host", good, "", false, "no host name" },
        { "intermediate missing", fromIntermediate, "web.example.test", false, "unable to get local issuer" },
        { "self-signed stranger", pem(stranger.get()), "web.example.test", false, "self-signed" },
        { "expired", leaf({ .name = "web", .altNames = "DNS:web.example.test", .notBefore = -86400 * 2, .notAfter = -86400 }),
            "web.example.test", false, "expired" },
        { "not yet valid", leaf({ .name = "web", .altNames = "DNS:web.example.test", .notBefore = 86400, .notAfter = 86400 * 2 }),
            "web.example.test", false, "not yet valid" },
        { "client certificate", leaf({ .name = "web", .altNames = "DNS:web.example.test", .usage = "clientAuth" }),
            "web.example.test", false, "certificate purpose" },
        { "the authority itself", pem(root.get()), "Trust Test CA", false, "" },
        { "empty", "", "web.example.test", false, "unreadable" },
        { "not PEM", "certificate", "web.example.test", false, "unreadable" },
        { "garbled block", garbled, "web.example.test", false, "unreadable" },
        { "cut short", good.substr(0, good.size() / 2), "web.example.test", false, "unreadable" },
        { "good leaf, garbled issuer", good + garbled, "web.example.test", false, "unreadable" },
    };
    Web::CertificateTrust trust(caFile.string());
    for (const auto& item : cases) {
        SCOPED_TRACE(item.what);
        auto verdict = trust.evaluate(item.chain, item.host);
        EXPECT_EQ(verdict.trusted, item.trusted) << verdict.reason;
        EXPECT_NE(verdict.reason.find(item.reason), std::string::npos) << verdict.reason;
    }
}

TEST_F(CertificateTrustTest, RefusesWhenTheAuthorityCannotBeRead)
{
    const std::string good = leaf({ .name = "web", .altNames = "DNS:web.example.test" });
    ASSERT_TRUE(Web::CertificateTrust(caFile.string()).evaluate(good, "web.example.test").trusted);
    for (const auto& file : { environment.root() / "missing.pem", environment.root() }) {
        auto verdict = Web::CertificateTrust(file.string()).evaluate(good, "web.example.test");
        EXPECT_FALSE(verdict.trusted);
        EXPECT_EQ(verdict.reason, "cannot read the CA file");
    }
    // The system's bundle does not know the test's authority.
    EXPECT_FALSE(Web::CertificateTrust("").evaluate(good, "web.example.test").trusted);
}

// The sandbox's certificate, under the CA of the test configuration (the HTTP client's).
TEST(CertificateTrustSandboxTest, AcceptsTheSandboxForItsHostsOnly)
{
    TestSupport::TestEnvironment environment;
    TestSupport::SandboxPeer sandbox;
    const std::string chain = fileText(sandbox.server.caFile().parent_path() / "server.pem");
    const auto support = TestSupport::sourceDir() / "tests/support/testdata/tls";
    Web::CertificateTrust trust(Fnd::HttpClient::shared().caFile());
    struct Case {
        std::string chain;
        std::string host;
        bool trusted;
    };
    const Case cases[] {
        { chain, "api.sandbox.test", true },
        { chain, "h5.sandbox.test", true },
        { chain, "foreign.example.test", true },
        { chain, "127.0.0.1", true },
        { chain, "api.zentho.test", false },
        { chain, "sandbox.test.evil.test", false },
        // Signed by an authority the configuration does not name.
        { fileText(support / "server.pem"), "api.zentho.test", false },
        { fileText(support / "rogue-server.pem"), "api.zentho.test", false },
    };
    for (const auto& item : cases) {
        SCOPED_TRACE(item.host);
        auto verdict = trust.evaluate(item.chain, item.host);
        EXPECT_EQ(verdict.trusted, item.trusted) << verdict.reason;
    }
}

}
