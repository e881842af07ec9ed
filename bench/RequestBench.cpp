// Requests built per second (sort, sign, envelope and key token) against the raw OpenSSL
// operations they consist of, in one run; and both in one loop for their ratio.
#include "api/request/ApiFunc.h"
#include "api/request/RequestEnvelope.h"
#include "api/request/RsaPublicKey.h"
#include "platform/foundation/Log.h"

#include <benchmark/benchmark.h>
#include <openssl/bio.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/rsa.h>

#include <string>
#include <time.h>

namespace {

constexpr const char* kBenchSalt = "BenchSaltBenchSaltBenchSaltBench";
// Must stay 16 characters: rawOperations() uses it as the AES-128 key and as the IV, and passes a
// fixed length of 16 to RSA.
constexpr const char* kBenchKey = "AbCdEfGhIjKlMnOp";

// One RSA pair in two forms: the OpenSSL handle for the raw operations and the RsaPublicKey for
// the request, so both sides encrypt with the same modulus.
struct BenchKeys {
    EVP_PKEY* key { nullptr };
    std::shared_ptr<RsaPublicKey> publicKey;

    BenchKeys()
    {
        // Set before the other work, this sink ignores each message, so log output doesn't mix
        // with the results.
        Fnd::Log::setSink([](std::string_view) { });
        key = EVP_RSA_gen(2048);
        BIO* bio = BIO_new(BIO_s_mem());
        PEM_write_bio_PUBKEY(bio, key);
        char* data = nullptr;
        // data points into the BIO's own buffer, which is why the BIO is freed only after make()
        // has read the PEM text.
        long length = BIO_get_mem_data(bio, &data);
        publicKey = RsaPublicKey::make(std::string_view(data, std::size_t(length)));
        BIO_free(bio);
    }
};

// The pair is generated on the first call and shared from then on. Benchmarks call this before
// their loop to keep key generation out of the time.
BenchKeys& benchKeys()
{
    static BenchKeys keys;
    return keys;
}

// The keyword mixes Chinese text, a space and a slash, so URL encoding has real work to do.
ApiParams benchParams()
{
    ApiParams params { { "api", "game_list" }, { "page", 3 }, { "keyword", "角色扮演 rpg/2" } };
    ApiCommonFields fields;
    fields.clientVersion = "15.4";
    fields.version = "312";
    fields.domain = "alpha";
    fields.tgid = "1024";
    fields.clientId = "a1b2c3d4e5f6";
    fields.user = ApiUserFields { 123456, "0123456789abcdef0123456789abcdef", 0 };
    ApiFunc::setCommonFields(params, fields);
    return params;
}

// The same key goes into the request text and into the token, which is made anew for each request.
void buildRequest(const BenchKeys& keys, const ApiParams& params)
{
    std::string text = ApiFunc::requestText(params, kBenchSalt, kBenchKey);
    Fnd::Str token = RequestEnvelope::encryptKeyToken(kBenchKey, keys.publicKey.get());
    benchmark::DoNotOptimize(text);
    benchmark::DoNotOptimize(token);
}

void BM_BuildRequest(benchmark::State& state)
{
    auto& keys = benchKeys();
    ApiParams params = benchParams();
    for (auto _ : state)
        buildRequest(keys, params);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_BuildRequest);

std::string benchBase64(const std::string& bytes)
{
    // Base64 gives 4 characters for each 3 bytes begun, and EVP_EncodeBlock adds a closing NUL
    // that its return value leaves out. For 256 bytes the buffer is 4 * 86 + 1 = 345, cut to 344
    // by the resize.
    std::string out(4 * ((bytes.size() + 2) / 3) + 1, '\0');
    out.resize(std::size_t(EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()), reinterpret_cast<const unsigned char*>(bytes.data()), int(bytes.size()))));
    return out;
}

// The same work done directly: MD5 of the query and salt, AES-128-CBC of the signed query,
// RSA PKCS#1 v1.5 of the key, and the Base64 layers, on a query built beforehand.
void rawOperations(EVP_PKEY* publicKey, const std::string& query)
{
    auto* key = reinterpret_cast<const unsigned char*>(kBenchKey);
    std::string salted = query + kBenchSalt;
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int digestLength = 0;
    EVP_Digest(salted.data(), salted.size(), digest, &digestLength, EVP_md5(), nullptr);
    // The digest goes in as its 16 raw bytes, so with "&sign=" the query grows by 22 bytes.
    std::string signedQuery = query + "&sign=" + std::string(reinterpret_cast<char*>(digest), digestLength);

    EVP_CIPHER_CTX* ctx = EVP_CIPHER_CTX_new();
    // CBC padding adds 1 to 16 bytes, so 16 spare bytes are enough: 30 bytes become 32, and 32
    // become 48.
    std::string cipher(signedQuery.size() + 16, '\0');
    int written = 0;
    int last = 0;
    EVP_EncryptInit_ex(ctx, EVP_aes_128_cbc(), nullptr, key, key);
    EVP_EncryptUpdate(ctx, reinterpret_cast<unsigned char*>(cipher.data()), &written, reinterpret_cast<const unsigned char*>(signedQuery.data()), int(signedQuery.size()));
    EVP_EncryptFinal_ex(ctx, reinterpret_cast<unsigned char*>(cipher.data()) + written, &last);
    EVP_CIPHER_CTX_free(ctx);
    cipher.resize(std::size_t(written + last));
    std::string data = benchBase64(benchBase64(cipher));

    EVP_PKEY_CTX* pctx = EVP_PKEY_CTX_new(publicKey, nullptr);
    // 256 bytes is the output size of the 2048-bit key made in BenchKeys; a larger key needs a
    // larger buffer. rsaLength passes in the room and comes back as the bytes written.
    std::string rsa(256, '\0');
    std::size_t rsaLength = rsa.size();
    EVP_PKEY_encrypt_init(pctx);
    EVP_PKEY_CTX_set_rsa_padding(pctx, RSA_PKCS1_PADDING);
    EVP_PKEY_encrypt(pctx, reinterpret_cast<unsigned char*>(rsa.data()), &rsaLength, key, 16);
    EVP_PKEY_CTX_free(pctx);
    std::string token = benchBase64(benchBase64(rsa));
    benchmark::DoNotOptimize(data);
    benchmark::DoNotOptimize(token);
}

// Keeps what follows the first "//" of the encoded string, so "a//b=1" gives "b=1".
std::string benchQuery(const ApiParams& params)
{
    auto sorted = ApiFunc::sortedKeys(params);
    std::string encoded = ApiFunc::dicTuserStringWithURLEncoded(sorted, params);
    return encoded.substr(encoded.find("//") + 2);
}

void BM_RawOperations(benchmark::State& state)
{
    auto& keys = benchKeys();
    // Built once outside the loop: sorting and URL encoding count in the request's time but not in
    // the raw one.
    std::string query = benchQuery(benchParams());
    for (auto _ : state)
        rawOperations(keys.key, query);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_RawOperations);

double benchCpuSeconds()
{
    timespec now {};
    ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) * 1e-9;
}

// Both in each iteration, in turns, in thread CPU time, so that both meet the same load: the
// time is the request's; "raw_us" and "ratio" set it beside the raw operations.
void BM_BuildRequestAgainstRaw(benchmark::State& state)
{
    auto& keys = benchKeys();
    ApiParams params = benchParams();
    std::string query = benchQuery(params);
    double built = 0;
    double raw = 0;
    bool buildFirst = true;
    for (auto _ : state) {
        double buildTime = 0;
        for (int turn = 0; turn < 2; ++turn) {
            // With buildFirst true the request runs in turn 0 and the raw work in turn 1; with it
            // false they swap. Flipping it after each iteration shares out any gain from going
            // second.
            bool buildTurn = (turn == 0) == buildFirst;
            double started = benchCpuSeconds();
            if (buildTurn)
                buildRequest(keys, params);
            else
                rawOperations(keys.key, query);
            double elapsed = benchCpuSeconds() - started;
            (buildTurn ? built : raw) += elapsed;
            if (buildTurn)
                buildTime = elapsed;
        }
        buildFirst = !buildFirst;
        // Only the request's part is reported, which takes effect through UseManualTime() in the
        // registration.
        state.SetIterationTime(buildTime);
    }
    // Seconds summed over the run become microseconds per iteration: 0.05 s over 1000 iterations
    // is 50.
    state.counters["build_us"] = built * 1e6 / double(state.iterations());
    state.counters["raw_us"] = raw * 1e6 / double(state.iterations());
    state.counters["ratio"] = built / raw;
}
// The two seconds are counted in the manual time, so the run itself lasts longer by the raw turns.
BENCHMARK(BM_BuildRequestAgainstRaw)->UseManualTime()->Unit(benchmark::kMicrosecond)->MinTime(2);

}
