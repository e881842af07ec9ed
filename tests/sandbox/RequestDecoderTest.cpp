/*
 * Feeds fixed strings to the request decoder and the multipart parser and compares the results,
 * without starting a server. The cases cover the order of keys, the choice of the head pair,
 * Base64, form bodies and multipart bodies. Malformed input is expected to give no value, not a
 * partial one. The counting functions are checked apart from the parsers, since they have to give
 * a number even for bodies that don't parse.
 */
#include "sandbox/Multipart.h"
#include "sandbox/ProtocolKeys.h"
#include "sandbox/RequestDecoder.h"
#include "tests/support/TestEnvironment.h"

#include <gtest/gtest.h>

namespace {

using namespace Sandbox;

// Digit runs are compared as numbers before the text after them counts: "k9x" comes before "k10a"
// because 9 is less than 10. Equal keys give false in both directions, which a sort needs from its
// comparison.
TEST(SandboxRequestDecoder, NumericAwareKeyOrder)
{
    struct Case {
        const char* a;
        const char* b;
        bool less;
    } cases[] = {
        { "k2", "k10", true },
        { "k10", "k2", false },
        { "k9x", "k10a", true },
        { "api", "api_version", true }, // a prefix comes first
        { "api_version", "app_type", true },
        { "app_type", "appid", true }, // "_" before letters
        { "is_cn_ip", "is_special", true },
        { "Z", "a", true }, // by character code
        { "uid", "uid", false },
        { "k007", "k8", true }, // digit runs by value, leading zeros ignored
        { "k99999999999999999999999", "k100000000000000000000000", true }, // no overflow
    };
    for (auto& test : cases)
        EXPECT_EQ(RequestDecoder::numericAwareLess(test.a, test.b), test.less) << test.a << " < " << test.b;
}

// The search covers the whole pair, value included, and the last match wins. "token=xapiz"
// therefore beats the earlier api_version, and "zz=rapid" matches through the letters inside
// "rapid". With no match the result is empty.
TEST(SandboxRequestDecoder, HeadPairIsTheLastPairHoldingApi)
{
    struct Case {
        const char* query;
        const char* head;
    } cases[] = {
        { "api=init&api_version=40&app_type=200&appid=1&tgid=1", "api_version=40" },
        { "api=init&api_version=40&tgid=1&token=xapiz&uid=3", "token=xapiz" },
        { "tgid=1&version=2", "" },
        { "version=2&api_version=40", "api_version=40" },
        { "client_id=0&zz=rapid", "zz=rapid" },
    };
    for (auto& test : cases)
        EXPECT_EQ(RequestDecoder::headPairOf(test.query), test.head) << test.query;
}

TEST(SandboxRequestDecoder, StrictBase64)
{
    EXPECT_EQ(RequestDecoder::base64Decode("YWJj").value(), "abc");
    EXPECT_EQ(RequestDecoder::base64Decode("YQ==").value(), "a");
    EXPECT_EQ(RequestDecoder::base64Decode("YWI=").value(), "ab");
    EXPECT_EQ(RequestDecoder::base64Decode("").value(), "");
    // Each string breaks one rule: an incomplete group of four, a space, data after the padding,
    // padding before data, a line break, and the URL-safe alphabet.
    for (const char* bad : { "YQ=", "Y Q==", "YQ==YWJj", "YW=j", "YQ\n==", "Y-_a" })
        EXPECT_FALSE(RequestDecoder::base64Decode(bad)) << bad;
}

TEST(SandboxRequestDecoder, FormBodyDecoding)
{
    // The two kinds of plus must stay apart: "%2B" gives a literal "+", a bare "+" gives a space.
    // Decoding the escapes first and replacing pluses afterwards would spoil the first value.
    auto fields = RequestDecoder::parseFormBody("data=a%2Bb%3D%3D&aeskey_token=x+y");
    ASSERT_TRUE(fields);
    ASSERT_EQ(fields->size(), 2u);
    EXPECT_EQ((*fields)[0], std::make_pair(std::string("data"), std::string("a+b==")));
    EXPECT_EQ((*fields)[1], std::make_pair(std::string("aeskey_token"), std::string("x y")));
    // A field needs its "=", an escape needs two hex digits, and an empty field at either end
    // refuses the whole body.
    for (const char* bad : { "data", "data=%4", "data=%zz", "&data=1", "data=1&" })
        EXPECT_FALSE(RequestDecoder::parseFormBody(bad)) << bad;
}

// A body taken over decodes as one read in place, its longest value wherever it stands; fields are
// counted from their separators.
TEST(SandboxRequestDecoder, FormBodyTakenOverAndCounted)
{
    struct Case {
        const char* body;
        size_t count;
    };
    // The count is the number of "&" plus one, and 0 for an empty body. "a=1&" therefore counts 2
    // although it doesn't parse, and "=&=&=" counts 3 fields with empty names.
    const Case cases[] = {
        { "data=a%2Bb%3D%3D&aeskey_token=x+y", 2 },
        { "a=1&long=%41%42+c%2Fd%25&b=", 3 },
        { "a=1&b=22&c=%41%42%43%44+x", 3 },
        { "only=value+with%20escapes", 1 },
        { "=&=&=", 3 },
        { "", 0 },
        { "data=%4", 1 },
        { "a=1&b=%zz%zz%zz", 2 },
        { "a=1&", 2 },
        { "a", 1 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.body);
        // Malformed bodies go through this comparison too, so both functions have to refuse the
        // same input.
        EXPECT_EQ(RequestDecoder::takeFormBody(c.body), RequestDecoder::parseFormBody(c.body));
        EXPECT_EQ(RequestDecoder::formFieldCount(c.body), c.count);
    }
    // The whole form is refused past the bound before it is parsed.
    const auto keys = ProtocolKeys::load(TestSupport::sourceDir() / "sandbox" / "testdata");
    // Three fields exceed the bound of 2 and are refused for their number. Two fields are still
    // allowed, so the next call gets as far as the names and fails on "a" instead.
    EXPECT_EQ(RequestDecoder::decodeFormBody("a=&b=&c=", "", keys, {}, 2).error, "sandbox: the form holds more than 2 fields");
    EXPECT_EQ(RequestDecoder::decodeFormBody("a=&b=", "", keys, {}, 2).error, "sandbox: unexpected form field a");
}

TEST(SandboxMultipart, PartsAndMalformedBodies)
{
    std::string body = "--XyZ\r\nContent-Disposition: form-data; name=\"data\"\r\n\r\nD1\r\n"
                       "--XyZ\r\nContent-Disposition: form-data; name=\"upload_pic1\"; filename=\"upload_pic1.jpg\"\r\n"
                       "Content-Type: multipart/form-data\r\n\r\n\xff\xd8\r\n--\r\n--XyZ--\r\n";
    // The media type is matched in any letter case, other parameters before the boundary are
    // skipped and its quotes are removed. Another media type gives an empty boundary, which the
    // parser refuses further down.
    EXPECT_EQ(Multipart::boundaryOf("multipart/form-data; boundary=XyZ"), "XyZ");
    EXPECT_EQ(Multipart::boundaryOf("Multipart/Form-Data; charset=utf-8; boundary=\"XyZ\""), "XyZ");
    EXPECT_EQ(Multipart::boundaryOf("application/x-www-form-urlencoded"), "");
    auto parts = Multipart::parse(body, "XyZ");
    ASSERT_TRUE(parts);
    ASSERT_EQ(parts->size(), 2u);
    EXPECT_EQ((*parts)[0].name, "data");
    EXPECT_FALSE((*parts)[0].fileName);
    EXPECT_EQ((*parts)[0].body, "D1");
    EXPECT_EQ((*parts)[1].fileName.value_or(""), "upload_pic1.jpg");
    EXPECT_EQ((*parts)[1].contentType, "multipart/form-data");
    EXPECT_EQ((*parts)[1].body, "\xff\xd8\r\n--"); // a body may hold CRLF and dashes
    // The cuts leave nothing, stop inside the first header, stop right after the dashes of the
    // second delimiter (60), and drop the last four bytes, so that the final delimiter lacks its
    // closing dashes.
    for (size_t cut : { size_t(0), size_t(10), size_t(60), body.size() - 4 })
        EXPECT_FALSE(Multipart::parse(body.substr(0, cut), "XyZ")) << cut;
    EXPECT_FALSE(Multipart::parse(body, ""));
    // Counted from the delimiters, before any part is kept; a delimiter that repeats itself is
    // found all the same.
    EXPECT_EQ(Multipart::partCount(body, "XyZ"), 2u);
    EXPECT_EQ(Multipart::partCount(body, ""), 0u);
    EXPECT_EQ(Multipart::partCount("no delimiter", "XyZ"), 0u);
    // The part's body ends in "--aaa", one character short of the delimiter and directly before
    // the real one. A search that gives up a partial match must not skip past the true start.
    const std::string repeated = "--aaaa\r\nContent-Disposition: form-data; name=\"a\"\r\n\r\n-aaa--aaa\r\n--aaaa--\r\n";
    EXPECT_EQ(Multipart::partCount(repeated, "aaaa"), 1u);
    auto repeatedParts = Multipart::parse(repeated, "aaaa");
    ASSERT_TRUE(repeatedParts);
    ASSERT_EQ(repeatedParts->size(), 1u);
    EXPECT_EQ(repeatedParts->front().body, "-aaa--aaa");
}

}
