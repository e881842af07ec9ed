// Golden vectors, made once with the openssl command line:
//   Q='api=game_list&k2=5&k10=a%20b%2Bc%2Fd&name=%E4%B8%AD'
//   SALT='TestSaltTestSaltTestSaltTestSalt'; K='AbCdEfGhIjKlMnOp'
//   printf '%s' "$Q$SALT" | openssl md5 -r | cut -d' ' -f1 | tr a-f A-F
//   KHEX=$(printf '%s' "$K" | xxd -p)
//   printf '%s' "$Q&sign=$SIG" | openssl enc -aes-128-cbc -K $KHEX -iv $KHEX | base64 -w0 | base64 -w0
#include "api/request/ApiFunc.h"
#include "api/request/RequestEnvelope.h"
#include "api/request/RsaPublicKey.h"
#include "tests/api/RequestPeer.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

namespace {

constexpr const char* kBuilderSalt = "TestSaltTestSaltTestSaltTestSalt";
// Sixteen bytes, the key length of AES-128, and also the length of the IV, for which the same
// bytes serve.
constexpr const char* kBuilderKey = "AbCdEfGhIjKlMnOp";
// k2 stands before k10 because digits in keys sort by value; plain text order would swap them and
// change both signature and data.
constexpr const char* kGoldenQuery = "api=game_list&k2=5&k10=a%20b%2Bc%2Fd&name=%E4%B8%AD";
constexpr const char* kGoldenSign = "7CCFF585010DF01C5645A34E9FB33C35";
constexpr const char* kGoldenData = "RTl4dXJXbTRZR0VJRTl6blJBemlURER1am5IZzhJQWgrNUpOY29GNjFMVytvWCtTMjF6bXdOT1VGQ3BKVUQzY1NQL1NFTzc2TGt6MDBmYWZ0Qk9zYUV2NnBKUHFKdmtuS0htTmE0OEJURkFPbzNFWUsyK3VTRURSTzFNMFV3QmE=";

// Raw values whose encoded form is kGoldenQuery. They cover a number, characters that need
// escaping and text outside ASCII.
ApiParams goldenParams()
{
    return { { "api", "game_list" }, { "k10", "a b+c/d" }, { "k2", 5 }, { "name", "中" } };
}

// The fields of a logged-out device that has not authorised tracking.
ApiCommonFields loggedOutFields()
{
    // clientId, deviceId and user stay unset on purpose; tests rely on that for "client_id=0", for
    // the missing uid and for the missing device_id.
    ApiCommonFields fields;
    fields.clientVersion = "15.4";
    fields.version = "312";
    fields.domain = "alpha";
    fields.tgid = "1024";
    return fields;
}

// Returns the keys in the order they are sent, so a test can compare order and presence at once:
// "api=x&uid=3" gives api, uid. A pair without '=' counts whole as a key, and an '&' at the very
// end adds no empty key.
std::vector<std::string> keysOfQuery(const std::string& query)
{
    std::vector<std::string> keys;
    std::size_t start = 0;
    while (start < query.size()) {
        std::size_t end = query.find('&', start);
        std::string pair = query.substr(start, end == std::string::npos ? std::string::npos : end - start);
        keys.push_back(pair.substr(0, pair.find('=')));
        if (end == std::string::npos)
            break;
        start = end + 1;
    }
    return keys;
}

// The signed query of a request text, opened as the server would.
std::string openedQuery(const std::string& requestText)
{
    // The first "//" is the separator, because the head pair before it is percent-encoded and
    // can't contain a slash of its own.
    auto separator = requestText.find("//");
    EXPECT_NE(separator, std::string::npos);
    auto opened = RequestPeer::openData(requestText.substr(separator + 2), kBuilderKey);
    EXPECT_TRUE(opened.has_value());
    // EXPECT lets the test run on after a failure, so an empty text stands in when decryption gave
    // nothing.
    return opened.value_or("");
}

TEST(ApiFuncKeyOrder, SortsNumericRunsByValueAndPrefixesFirst)
{
    struct Case {
        std::vector<std::string> input;
        std::vector<std::string> expected;
    };
    // Digit runs compare as numbers, the rest byte by byte: a9 comes before a10b2 since 9 < 10,
    // "app_type" before "appid" since '_' is below 'i', and "X" before "x". When runs are equal in
    // value, as in k02 and k2, the one with the leading zero goes first, so the order stays
    // definite.
    const Case cases[] = {
        { { "k10", "k2", "k1" }, { "k1", "k2", "k10" } },
        { { "appid", "app_type", "api_version", "api" }, { "api", "api_version", "app_type", "appid" } },
        { { "a10b2", "a10b10", "a9" }, { "a9", "a10b2", "a10b10" } },
        { { "x", "x1", "X" }, { "X", "x", "x1" } },
        { { "is_vip", "is_special", "is_cn_ip" }, { "is_cn_ip", "is_special", "is_vip" } },
        { { "v100", "v099", "v1000" }, { "v099", "v100", "v1000" } },
        { { "k02", "k2", "k1" }, { "k1", "k02", "k2" } },
    };
    for (const auto& test : cases) {
        // Only the keys decide the order, so every value is the same.
        ApiParams params;
        for (const auto& key : test.input)
            params.emplace(key, "v");
        EXPECT_EQ(ApiFunc::sortedKeys(params), test.expected);
    }
}

TEST(ApiFuncEncoding, PercentEncodesEveryByteButTheUnreservedOnes)
{
    // Encoding works on UTF-8 bytes, so one character can give several escapes: "中" becomes
    // %E4%B8%AD. Space is %20 and '*' is escaped, unlike in form encoding, where they would be '+'
    // and '*'. Numbers are turned into text first.
    const std::pair<ApiValue, std::string> cases[] = {
        { "a b+c/d", "a%20b%2Bc%2Fd" },
        { "中", "%E4%B8%AD" },
        { "-._~AZaz09", "-._~AZaz09" },
        { "*", "%2A" },
        { "a&b=c?d%", "a%26b%3Dc%3Fd%25" },
        { "", "" },
        { 5, "5" },
        { -3, "-3" },
        { 2.5, "2.5" },
        { "é\n", "%C3%A9%0A" },
    };
    for (const auto& [value, expected] : cases)
        EXPECT_EQ(ApiFunc::URLEncodedString(value), expected) << value.text();
}

TEST(ApiFuncHeadPair, IsTheLastEncodedPairHoldingApi)
{
    // The search looks for "api" anywhere in a pair, in the value as well as the key, and the last
    // hit wins: "token=xapiy" beats "api_version=40". "app_type=200" is no hit. Without any hit
    // the head is empty.
    const std::pair<std::string, std::string> cases[] = {
        { "api=login&api_version=40&app_type=200", "api_version=40" },
        { "api_version=40&token=xapiy&uid=3", "token=xapiy" },
        { "a=1&b=2", "" },
        { "api_version=40&note=%2Fapi%2F", "note=%2Fapi%2F" },
        { "api=x", "api=x" },
    };
    for (const auto& [query, head] : cases)
        EXPECT_EQ(ApiFunc::headPair(query), head) << query;
}

TEST(ApiFuncBuilder, MatchesTheGoldenVector)
{
    ApiParams params = goldenParams();
    auto keys = ApiFunc::sortedKeys(params);
    // The keys are passed in already sorted; this step only joins, encodes and puts the head pair
    // in front.
    EXPECT_EQ(ApiFunc::dicTuserStringWithURLEncoded(keys, params), std::string("api=game_list//") + kGoldenQuery);
    // The signature covers the encoded query without its own "&sign=" part; the salt goes into the
    // hash but is not sent.
    EXPECT_EQ(ApiFunc::sign(kGoldenQuery, kBuilderSalt), kGoldenSign);

    std::string text = ApiFunc::requestText(params, kBuilderSalt, kBuilderKey);
    EXPECT_EQ(text, std::string("api=game_list//") + kGoldenData);
    // Opening the text again shows that the signature travels inside the encrypted part, after the
    // query.
    EXPECT_EQ(openedQuery(text), std::string(kGoldenQuery) + "&sign=" + kGoldenSign);
}

TEST(ApiFuncBuilder, LoggedOutRequestCarriesTheCommonFieldsInOrder)
{
    ApiParams params { { "api", "init" } };
    std::string text = ApiFunc::dicTurnToAry(params, loggedOutFields(), kBuilderSalt, kBuilderKey);
    // "api_version=40" is the last pair holding "api": neither the later keys, appid included, nor
    // their values contain it.
    EXPECT_TRUE(text.starts_with("api_version=40//"));
    std::string query = openedQuery(text);
    std::string signedPart = query.substr(0, query.find("&sign="));
    // Signed again from the opened text, so the check holds for whatever fields were sent and
    // needs no second golden value.
    EXPECT_EQ(query.substr(signedPart.size()), "&sign=" + ApiFunc::sign(signedPart, kBuilderSalt));
    // No uid, token, is_special or device_id: those fields are left out, not sent empty, when
    // there is no user and no authorised id. openudid is the opposite and goes out empty.
    const std::vector<std::string> expected { "api", "api_version", "app_type", "appid", "client_id", "client_type",
        "client_version", "domain", "is_cn_ip", "is_vip", "openudid", "tgid", "version" };
    EXPECT_EQ(keysOfQuery(signedPart), expected);
    EXPECT_NE(signedPart.find("client_id=0&"), std::string::npos);
    EXPECT_NE(signedPart.find("openudid=&"), std::string::npos);

    ApiParams withUser { { "api", "init" } };
    std::string userQuery = openedQuery(ApiFunc::dicTurnToAryWithUser(withUser, loggedOutFields(), kBuilderSalt, kBuilderKey));
    // This variant sends the user fields even when logged out, with 0 and empty text as values.
    // "sign" stands last, out of order, because it is appended after sorting and this time the
    // whole text is split.
    const std::vector<std::string> expectedWithUser { "api", "api_version", "app_type", "appid", "client_id", "client_type",
        "client_version", "domain", "is_cn_ip", "is_special", "is_vip", "openudid", "tgid", "token", "uid", "version", "sign" };
    EXPECT_EQ(keysOfQuery(userQuery), expectedWithUser);
    EXPECT_NE(userQuery.find("&is_special=0&"), std::string::npos);
    EXPECT_NE(userQuery.find("&token=&uid=0&"), std::string::npos);
}

TEST(ApiFuncBuilder, CommonFieldsOverwriteTheCallersAndFollowTheirConditions)
{
    struct Case {
        const char* name;
        Fnd::Str domain;
        Fnd::Str clientId;
        bool domainSent;
        std::string clientIdSent;
    };
    // The two fields treat absence differently. A domain that is missing, empty or "(null)" is
    // left out, while client_id is always sent: a missing one becomes "0" and an empty one stays
    // empty.
    const Case cases[] = {
        { "domain missing", Fnd::Str(), "cid", false, "cid" },
        { "domain empty", "", "cid", false, "cid" },
        { "domain (null)", "(null)", "cid", false, "cid" },
        { "clientId missing", "beta", Fnd::Str(), true, "0" },
        { "clientId empty", "beta", "", true, "" },
    };
    for (const auto& test : cases) {
        ApiCommonFields fields = loggedOutFields();
        fields.domain = test.domain;
        fields.clientId = test.clientId;
        // Each of these keys is also a common field, so the caller's value must lose: "7" becomes
        // "1024", "own" becomes "312", and the number 9 becomes the text "2".
        ApiParams params { { "tgid", "7" }, { "version", "own" }, { "client_type", 9 } };
        ApiFunc::setCommonFields(params, fields);
        EXPECT_EQ(params.count("domain") == 1, test.domainSent) << test.name;
        EXPECT_EQ(params.at("client_id"), ApiValue(test.clientIdSent)) << test.name;
        EXPECT_EQ(params.at("tgid"), ApiValue("1024")) << test.name;
        EXPECT_EQ(params.at("version"), ApiValue("312")) << test.name;
        EXPECT_EQ(params.at("client_type"), ApiValue("2")) << test.name;
        EXPECT_EQ(params.count("uid"), 0u) << test.name;
    }

    ApiCommonFields loggedIn = loggedOutFields();
    // A user with a nil token: the token must still be sent, as empty text, and uid 42 and the
    // flag 1 go out as text.
    loggedIn.user = ApiUserFields { 42, Fnd::Str(), 1 };
    loggedIn.deviceId = "6D92078A-8246-4BA4-AE5B-76104861E7DC";
    ApiParams params;
    ApiFunc::setCommonFields(params, loggedIn);
    EXPECT_EQ(params.at("uid"), ApiValue("42"));
    EXPECT_EQ(params.at("token"), ApiValue(""));
    EXPECT_EQ(params.at("is_special"), ApiValue("1"));
    EXPECT_EQ(params.at("device_id"), ApiValue("6D92078A-8246-4BA4-AE5B-76104861E7DC"));
}

TEST(ApiFuncBuilder, TokenHoldingApiBecomesTheHeadPair)
{
    ApiCommonFields fields = loggedOutFields();
    // "rapid" contains "api", and token sorts after api_version with only uid and version behind
    // it, so its pair becomes the head. The head is readable outside the encrypted data, and the
    // receiver must not count on it being the api pair.
    fields.user = ApiUserFields { 3, "rapid", 0 };
    ApiParams params { { "api", "user_info" } };
    std::string text = ApiFunc::dicTurnToAry(params, fields, kBuilderSalt, kBuilderKey);
    EXPECT_TRUE(text.starts_with("token=rapid//")) << text.substr(0, 40);
}

TEST(ApiFuncBuilder, LogsTheQueryWithoutSecrets)
{
    // Has to exist before requestText() runs, or the lines it logs are missed.
    TestSupport::LogCapture log(TestSupport::LogCapture::Debug::on);
    ApiParams params { { "api", "login" }, { "username", "amy" }, { "password", "hunter22" }, { "token", "tk-991" }, { "mobile", "13800000000" } };
    ApiFunc::requestText(params, kBuilderSalt, kBuilderKey);
    auto lines = log.lines();
    auto query = std::find_if(lines.begin(), lines.end(), [](const std::string& line) { return line.starts_with("str "); });
    // Proves the query was logged at all; with no lines, the checks for absent secrets below would
    // pass without showing anything.
    ASSERT_NE(query, lines.end());
    EXPECT_NE(query->find("username=amy"), std::string::npos);
    // Looks through every captured line, not just the query's, since a secret could slip out in
    // another message of the same call.
    for (const auto& line : lines) {
        EXPECT_EQ(line.find("hunter22"), std::string::npos) << line;
        EXPECT_EQ(line.find("tk-991"), std::string::npos) << line;
        EXPECT_EQ(line.find("13800000000"), std::string::npos) << line;
    }
}

TEST(RequestEnvelope, SessionKeyHasSixteenDistinctCharactersOfTheAlphabet)
{
    std::set<std::string> keys;
    for (int round = 0; round < 200; ++round) {
        std::string key = RequestEnvelope::makeSessionKey();
        ASSERT_EQ(key.size(), 16u);
        // As many different characters as positions means none repeats: characters are drawn
        // without being put back.
        EXPECT_EQ(std::set<char>(key.begin(), key.end()).size(), 16u) << key;
        for (char c : key)
            EXPECT_NE(RequestEnvelope::keyAlphabet.find(c), std::string_view::npos) << key;
        keys.insert(key);
    }
    // Sixteen different characters out of 62 allow more than 10^27 keys, so even one repeat in 200
    // rounds points to a broken random source.
    EXPECT_EQ(keys.size(), 200u);
}

TEST(RequestEnvelope, SessionKeyCharactersAreUniformlyDistributed)
{
    // Every character should lead the key about equally often; a biased draw or shuffle
    // (for example one that swaps with any index instead of the rest) shows up here.
    constexpr int rounds = 62 * 120;
    // 62 * 120 rounds give each of the 62 characters an expected count of 120 at either end of the
    // key.
    std::vector<int> firstCounts(62, 0);
    std::vector<int> lastCounts(62, 0);
    for (int round = 0; round < rounds; ++round) {
        std::string key = RequestEnvelope::makeSessionKey();
        // The position in the alphabet serves as the index, which needs every character to be in
        // it; the test before this one checks that.
        firstCounts[RequestEnvelope::keyAlphabet.find(key.front())]++;
        // The last place is counted as well, because a faulty shuffle can leave one end of the key
        // even and skew the other.
        lastCounts[RequestEnvelope::keyAlphabet.find(key.back())]++;
    }
    auto chiSquare = [](const std::vector<int>& counts) {
        // Adds up the squared distance from 120, divided by 120: a count of 120 adds nothing, one
        // of 150 adds 900 / 120 = 7.5.
        double expected = double(rounds) / 62;
        double sum = 0;
        for (int count : counts)
            sum += (count - expected) * (count - expected) / expected;
        return sum;
    };
    // 61 degrees of freedom: 130 lies far beyond the 1e-6 tail.
    EXPECT_LT(chiSquare(firstCounts), 130.0);
    EXPECT_LT(chiSquare(lastCounts), 130.0);
}

TEST(RequestEnvelope, DataIsStablePerKeyAndPadsAFullBlock)
{
    // Exactly two AES blocks, the case where padding is easily forgotten because no block is left
    // partly filled.
    std::string query(32, 'q');
    Fnd::Str first = RequestEnvelope::encryptQuery(query, kBuilderKey);
    // Equal input gives equal output, since the IV is taken from the key and nothing random
    // enters.
    EXPECT_EQ(first, RequestEnvelope::encryptQuery(query, kBuilderKey));
    EXPECT_NE(first, RequestEnvelope::encryptQuery(query, "ZyXwVuTsRqPoNmLk"));
    // The data is Base64 applied twice, so the bytes appear only after the second decoding.
    auto inner = RequestPeer::base64Decode(first.utf8());
    ASSERT_TRUE(inner);
    auto cipherText = RequestPeer::base64Decode(*inner);
    ASSERT_TRUE(cipherText);
    EXPECT_EQ(cipherText->size(), 48u); // 32 bytes of text gain a whole block of padding
    EXPECT_EQ(RequestPeer::openData(first.utf8(), kBuilderKey), query);
}

TEST(RequestEnvelope, KeyTokenOpensWithThePrivateKeyAndDiffersEachTime)
{
    // These paths are relative, so the test has to be run from the folder that contains tests/.
    const char* privatePath = "tests/api/testdata/request-test-private.pem";
    // The same public key as bare Base64 and as PEM; make() has to accept both, and the one
    // private key opens tokens from either.
    for (const char* publicPath : { "tests/api/testdata/request-test-public.b64", "tests/api/testdata/request-test-public.pem" }) {
        auto publicKey = RsaPublicKey::make(RequestPeer::readFile(publicPath));
        ASSERT_TRUE(publicKey) << publicPath;
        // 256 bytes is a 2048-bit key, on which the lengths here and in the next test rest.
        EXPECT_EQ(publicKey->sizeInBytes(), 256);
        Fnd::Str first = RequestEnvelope::encryptKeyToken(kBuilderKey, publicKey.get());
        Fnd::Str second = RequestEnvelope::encryptKeyToken(kBuilderKey, publicKey.get());
        // 256 encrypted bytes become 344 characters of Base64, and encoding those again gives 460.
        EXPECT_EQ(first.utf8().size(), 460u);
        // RSA encryption padding contains random bytes, so the same key text never gives a token
        // to compare directly; it has to be opened.
        EXPECT_NE(first, second);
        EXPECT_EQ(RequestPeer::openKeyToken(first.utf8(), privatePath), std::string(kBuilderKey));
        EXPECT_EQ(RequestPeer::openKeyToken(second.utf8(), privatePath), std::string(kBuilderKey));
    }
}

TEST(RequestEnvelope, LongInputIsEncryptedInBlocks)
{
    auto publicKey = RsaPublicKey::make(RequestPeer::readFile("tests/api/testdata/request-test-public.b64"));
    ASSERT_TRUE(publicKey);
    // One 256-byte block takes at most 245 bytes of input, because PKCS#1 v1.5 padding needs 11.
    // So 300 bytes don't fit in one, and each block grows to the full 256.
    auto encrypted = publicKey->encrypt(std::string(300, 'x'));
    ASSERT_TRUE(encrypted);
    EXPECT_EQ(encrypted->size(), 512u); // 245 + 55 input bytes: two blocks
}

TEST(RequestEnvelope, UnusableKeyGivesNoToken)
{
    // Empty text, text that is not Base64, Base64 that holds no key, and a PEM frame around
    // something that is no key: each must give a null pointer, not an object that fails later.
    for (const char* text : { "", "not a key", "QUJDRA==", "-----BEGIN PUBLIC KEY-----\nAAAA\n-----END PUBLIC KEY-----\n" })
        EXPECT_EQ(RsaPublicKey::make(text), nullptr) << text;
    // A null key, which is what make() returns for bad text, is accepted here and gives a nil
    // token, so the caller can test the token alone.
    EXPECT_TRUE(RequestEnvelope::encryptKeyToken(kBuilderKey, nullptr).isNil());
}

}
