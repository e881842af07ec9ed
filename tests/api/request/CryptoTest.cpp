// Known vectors, made once with the openssl command line:
//   printf '%s' 'hello, legacy world' | openssl enc -des-cbc -provider legacy -provider default
//       -K $(printf '%s' 'Zk8#qW2!' | xxd -p) -iv $(printf '%s' 'Zk8#qW2!' | xxd -p) | base64 -w0
//   printf '%s' 'legacy text' | openssl enc -aes-256-cbc
//       -K $(printf '%s' secret | openssl dgst -sha256 -r | cut -d' ' -f1) -iv 00000000000000000000000000000000 | base64 -w0
#include "api/legacy/AES.h"
#include "api/legacy/DES3Util.h"
#include "api/legacy/EncDec.h"
#include "api/legacy/LegacyBase64.h"
#include "api/legacy/NetworkTool.h"
#include "api/request/AES128Data.h"
#include "api/request/CredentialCipher.h"
#include "api/request/Crypto.h"
#include "api/request/DesCbc.h"
#include "api/request/NEUSecurityUtil.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Exactly 8 bytes, the size of both a DES key and a DES block, so the tests can pass this one text
// as key and as IV. The 19-byte message pads to 24 bytes, which gives the 32 Base64 characters of
// the vector.
constexpr const char* kLegacyDesKey = "Zk8#qW2!";
constexpr const char* kLegacyDesVector = "fB0Id36mJNYFPSuPrt5MChRCrcBh/C5c";

TEST(Crypto, DigestsMatchKnownValues)
{
    EXPECT_EQ(EncDec::md5(""), "D41D8CD98F00B204E9800998ECF8427E");
    EXPECT_EQ(EncDec::md5("abc"), "900150983CD24FB0D6963F7D28E17F72");
    // The literal must be hashed as its three UTF-8 bytes E4 B8 AD; any conversion to another
    // encoding inside EncDec would change the digest.
    EXPECT_EQ(EncDec::md5("中"), Crypto::hexUpper(Crypto::md5("\xE4\xB8\xAD")));
    EXPECT_EQ(Crypto::hexUpper(Crypto::sha256("abc")), "BA7816BF8F01CFEA414140DE5DAE2223B00361A396177A9CB410FF61F20015AD");
}

TEST(Crypto, Base64IsStandardAndStrict)
{
    // Inputs of 0, 1, 2 and 3 bytes cover every padding form. The last one reaches both special
    // characters: FB FF 00 splits into the six-bit values 62, 63, 60 and 0, written "+/8A". Its
    // explicit length keeps the trailing zero byte, which a plain C string would lose.
    const std::pair<std::string, std::string> encodings[] = {
        { "", "" }, { "f", "Zg==" }, { "fo", "Zm8=" }, { "foo", "Zm9v" }, { std::string("\xFB\xFF\x00", 3), "+/8A" },
    };
    for (const auto& [bytes, text] : encodings) {
        EXPECT_EQ(Crypto::base64Encode(bytes), text);
        EXPECT_EQ(Crypto::base64Decode(text), bytes) << text;
    }
    // In order: a length that is no multiple of four, too much padding, data after padding, a
    // character outside the alphabet, and a space. LegacyBase64 skips such strays, so the two
    // decoders can't be swapped for each other.
    for (const char* bad : { "Zg=", "Z===", "Zg=a", "Zm9v!A==", "Zm 9" })
        EXPECT_FALSE(Crypto::base64Decode(bad)) << bad;
}

TEST(Crypto, AesCbcPadsAndRefusesBadSizesAndBadPadding)
{
    std::string key(16, 'k');
    // PKCS#7 padding adds at least one byte, so a text that exactly fills a block gains a whole
    // second block: 16 bytes in, 32 out.
    auto sixteen = Crypto::aesCbcEncrypt(key, key, std::string(16, 'a'));
    ASSERT_TRUE(sixteen);
    EXPECT_EQ(sixteen->size(), 32u);
    // CBC mixes each block with the ciphertext block before it. Passing the first 16 bytes as the
    // IV therefore decrypts the second block on its own.
    auto lastBlock = Crypto::aesCbcDecrypt(key, sixteen->substr(0, 16), sixteen->substr(16));
    ASSERT_TRUE(lastBlock);
    // Decrypted without padding removal the last block would be 16 bytes of value 16;
    // here the whole-block padding is removed to nothing.
    EXPECT_EQ(*lastBlock, "");
    EXPECT_EQ(Crypto::aesCbcEncrypt(key, key, "")->size(), 16u);
    EXPECT_FALSE(Crypto::aesCbcEncrypt(std::string(15, 'k'), key, "x"));
    EXPECT_FALSE(Crypto::aesCbcEncrypt(key, std::string(8, 'k'), "x"));
    // These 16 bytes have a valid size, so it is the padding check after decryption that must
    // refuse them. Key, IV and input are fixed, which makes the outcome the same in every run.
    EXPECT_FALSE(Crypto::aesCbcDecrypt(key, key, std::string(16, 'z')));
}

TEST(Crypto, Aes128DataCutsAndZeroFillsItsKeyTexts)
{
    // A text shorter than 16 bytes is filled with zero bytes, so "abc" acts as three letters and
    // 13 zeros. The expected strings need their explicit length because the constructor would
    // otherwise stop at the first zero.
    auto shortKey = AES128Data::AES128EncryptWithKey("text", "abc", "abc");
    auto filledKey = Crypto::aesCbcEncrypt(std::string("abc\0\0\0\0\0\0\0\0\0\0\0\0\0", 16), std::string("abc\0\0\0\0\0\0\0\0\0\0\0\0\0", 16), "text");
    EXPECT_EQ(shortKey, filledKey);
    // The 19-character key text is cut after 16 bytes, so the trailing "XYZ" has no effect on the
    // result.
    EXPECT_EQ(AES128Data::AES128EncryptWithKey("text", "0123456789abcdefXYZ", "0123456789abcdef"),
        Crypto::aesCbcEncrypt("0123456789abcdef", "0123456789abcdef", "text"));
    EXPECT_EQ(NEUSecurityUtil::neu_decryptAESData(NEUSecurityUtil::neu_encryptAESData("a=1&b=中", "AbCdEfGhIjKlMnOp").utf8(), "AbCdEfGhIjKlMnOp"), "a=1&b=中");
    EXPECT_TRUE(NEUSecurityUtil::neu_decryptAESData("not base64!", "AbCdEfGhIjKlMnOp").isNil());
}

TEST(Crypto, RandomBelowStaysInRangeAndReachesEveryValue)
{
    EXPECT_EQ(Crypto::randomBelow(1), 0u);
    // 2000 draws over 7 values give about 285 each with a standard deviation near 16. The bound of
    // 150 lies more than eight deviations below, so an even generator practically can't fail here
    // by chance.
    std::vector<int> seen(7, 0);
    for (int i = 0; i < 2000; ++i) {
        auto value = Crypto::randomBelow(7);
        // This must stop the test, not just report, because the value indexes the seven counters
        // on the next line.
        ASSERT_LT(value, 7u);
        seen[value]++;
    }
    for (int count : seen)
        EXPECT_GT(count, 150); // about 285 each
}

TEST(CredentialCipher, SealsWithAFreshNonceAndRefusesWhatItDidNotSeal)
{
    std::string key = CredentialCipher::makeKey();
    ASSERT_EQ(key.size(), 32u);
    auto first = CredentialCipher::seal(key, "secret-auth");
    auto second = CredentialCipher::seal(key, "secret-auth");
    ASSERT_TRUE(first && second);
    EXPECT_TRUE(first->starts_with("v1:"));
    EXPECT_NE(*first, *second);
    EXPECT_EQ(first->find("secret-auth"), std::string::npos);
    EXPECT_EQ(CredentialCipher::open(key, *first), "secret-auth");
    EXPECT_EQ(CredentialCipher::open(key, *second), "secret-auth");

    // An empty text passes through both ways without prefix or nonce, so an absent credential
    // stays recognisable as empty in storage.
    EXPECT_EQ(CredentialCipher::seal(key, ""), "");
    EXPECT_EQ(CredentialCipher::open(key, ""), "");
    EXPECT_FALSE(CredentialCipher::seal("short", "x"));

    std::string tampered = *first;
    // Choosing between 'A' and 'B' guarantees that the character really changes, whatever the
    // random nonce produced.
    tampered[tampered.size() - 3] = tampered[tampered.size() - 3] == 'A' ? 'B' : 'A';
    // Each text fails for its own reason: altered content, a missing "v1:" prefix, a body that
    // isn't Base64, a body of only three bytes, and plain text that was not sealed.
    const std::string refused[] = { tampered, first->substr(3), "v1:!!!!", "v1:AAAA", "secret-auth" };
    for (const auto& text : refused)
        EXPECT_FALSE(CredentialCipher::open(key, text)) << text;
    EXPECT_FALSE(CredentialCipher::open(CredentialCipher::makeKey(), *first));
}

TEST(LegacyDes, MatchesTheKnownVectorAndRoundTrips)
{
    // OpenSSL 3 keeps single DES in its legacy provider. Asserting this first makes a machine
    // without that provider fail here instead of with puzzling nil results below.
    ASSERT_TRUE(DesCbc::isAvailable());
    EXPECT_EQ(DES3Util::encryptUseDES("hello, legacy world", kLegacyDesKey, kLegacyDesKey), kLegacyDesVector);
    EXPECT_EQ(DES3Util::decryptUseDES(kLegacyDesVector, kLegacyDesKey, kLegacyDesKey), "hello, legacy world");
    // EncDec percent-encodes its Base64 text.
    EXPECT_EQ(EncDec::encryptUseDES("hello, legacy world", kLegacyDesKey), "fB0Id36mJNYFPSuPrt5MChRCrcBh%2FC5c");
    // Only the first 8 bytes of the key count.
    EXPECT_EQ(DES3Util::encryptUseDES("x", "Zk8#qW2!extra", kLegacyDesKey), DES3Util::encryptUseDES("x", kLegacyDesKey, kLegacyDesKey));
    // A wrong key yields noise whose padding doesn't check out, which is reported as nil rather
    // than as garbage text.
    EXPECT_TRUE(DES3Util::decryptUseDES(kLegacyDesVector, "wrongkey", kLegacyDesKey).isNil());
}

// In OpenSSL 3, loading any provider explicitly into the default library context stops the default
// provider from being loaded automatically. MD5 and AES would then vanish for the whole process,
// so they are tried after DES has been used.
TEST(LegacyDes, DefaultContextKeepsWorkingAfterTheLegacyProviderLoads)
{
    ASSERT_TRUE(DesCbc::isAvailable());
    EXPECT_EQ(Crypto::hexUpper(Crypto::md5("abc")), "900150983CD24FB0D6963F7D28E17F72");
    EXPECT_TRUE(Crypto::aesCbcEncrypt(std::string(16, 'k'), std::string(16, 'k'), "x"));
}

TEST(LegacyDes, RefusesOutputsPastTheirLimits)
{
    // The limit applies to the padded output, not to the input: 4095 bytes pad to 4096 and pass,
    // while 4096 bytes need another block and reach 4104.
    EXPECT_FALSE(EncDec::encryptUseDES(std::string(4095, 'a'), kLegacyDesKey).isNil()); // 4096 bytes out
    EXPECT_TRUE(EncDec::encryptUseDES(std::string(4096, 'a'), kLegacyDesKey).isNil());  // 4096 + 8
    // DES3Util has a lower limit of 1024 output bytes. The short key and IV texts are accepted as
    // well, so they needn't be 8 bytes long.
    EXPECT_FALSE(DES3Util::encryptUseDES(std::string(1023, 'a'), "k", "iv").isNil());
    EXPECT_TRUE(DES3Util::encryptUseDES(std::string(1024, 'a'), "k", "iv").isNil());
}

TEST(LegacyAes, MatchesTheKnownVectorAndRoundTrips)
{
    EXPECT_EQ(AES::encrypt("legacy text", "secret"), "Qb/YDUXfU1INu6AEL8r0Dj==");
    EXPECT_EQ(AES::decrypt("Qb/YDUXfU1INu6AEL8r0Dj==", "secret"), "legacy text");
    // A line break inside the Base64 text is skipped, so wrapped ciphertext decrypts like the
    // unwrapped form.
    EXPECT_EQ(AES::decrypt("Qb/YDUXfU1IN\nu6AEL8r0Dj==", "secret"), "legacy text");
    EXPECT_TRUE(AES::decrypt("Qb/YDUXfU1INu6AEL8r0Dj==", "other").isNil());
}

TEST(LegacyBase64, DecodesLeniently)
{
    // Characters outside the alphabet are skipped, the first '=' ends the data even when more
    // follows, and missing padding is accepted, as in "*Z*g*".
    const std::pair<std::string, std::string> cases[] = {
        { "Zm9v", "foo" }, { "Zm 9\nv", "foo" }, { "Zg==Zm9v", "f" }, { "Zm8=", "fo" }, { "*Z*g*", "f" }, { "", "" },
    };
    for (const auto& [text, bytes] : cases)
        EXPECT_EQ(LegacyBase64::base64DataFromString(text), bytes) << text;
    // The second argument limits how many bytes are encoded, so only "foo" is taken from "foobar".
    EXPECT_EQ(LegacyBase64::base64StringFromData("foobar", 3), "Zm9v");
}

TEST(NetworkTool, OlderBuilderKeepsGivenValuesAndSortsPlainly)
{
    // "k10" sorts before "k2" because keys compare character by character, not as numbers. The
    // caller's own tgid must win over the 1024 set in the fields below.
    ApiParams params { { "k10", "x" }, { "k2", "y" }, { "tgid", "mine" } };
    NetworkToolFields fields;
    fields.user = NetworkToolFields::User { "amy", Fnd::Str(), 2 };
    fields.tgid = "1024";
    fields.clientVersion = "15.4";
    fields.positionJson = "[]";
    EXPECT_EQ(NetworkTool::dicTurnToAry(params, fields),
        "appid=1&client_type=ios&client_version=15.4&is_novip=1&is_special=2&k10=x&k2=y&position_json=W10=&tgid=mine&token=&username=amy");
    EXPECT_EQ(NetworkTool::URLEncodedString(ApiValue(1.5)), "1.5");
    EXPECT_EQ(NetworkTool::URLEncodedString(ApiValue("a b")), "a%20b");

    // The signature is the MD5 of the text with the salt appended, added as a sign parameter
    // before encryption. The DES result comes back as percent-encoded Base64, so the escapes are
    // undone before it can be decrypted for comparison.
    Fnd::Str sealed = NetworkTool::dataEncrypt("a=1", "salt", kLegacyDesKey);
    ASSERT_FALSE(sealed.isNil());
    std::string base64 = sealed.utf8();
    // Standard Base64 has just three characters that need escaping, handled by one loop each. No
    // replacement contains the sequence being searched for, so every loop ends.
    for (std::size_t at; (at = base64.find("%2F")) != std::string::npos;)
        base64.replace(at, 3, "/");
    for (std::size_t at; (at = base64.find("%2B")) != std::string::npos;)
        base64.replace(at, 3, "+");
    for (std::size_t at; (at = base64.find("%3D")) != std::string::npos;)
        base64.replace(at, 3, "=");
    EXPECT_EQ(DES3Util::decryptUseDES(base64, kLegacyDesKey, kLegacyDesKey).utf8(), "a=1&sign=" + EncDec::md5("a=1salt"));
}

}
