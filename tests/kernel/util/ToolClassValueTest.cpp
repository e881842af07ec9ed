/*
 * Checks how ToolClass converts JSON values to text and back, and how it decodes Base64. Much of
 * it is about kinds of nothing: a stored null, a missing value, nil text and empty text have to
 * stay distinguishable where the tables say so. Failures come back as missing or nil values, and
 * the JSON test also captures the log to see which of them are reported.
 */
#include "kernel/util/ToolClass.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(ToolClassValue, DataChangeStringKeepsNullMissingAndTextApart)
{
    struct Case {
        const char* name;
        Fnd::Json value;
        const char* expected;
    };
    // The null object gives empty text, but a missing value and nil text both give "(null)", the
    // same as the literal text "(null)". Booleans turn into 1 and 0, and a whole double loses its
    // decimals.
    const Case cases[] = {
        { "the null object", Fnd::Json::null(), "" },
        { "integer", Fnd::Json(12), "12" },
        { "fraction", Fnd::Json(12.5), "12.5" },
        { "whole double", Fnd::Json(3.0), "3" },
        { "64-bit integer", Fnd::Json(std::int64_t(4102444800)), "4102444800" },
        { "true", Fnd::Json(true), "1" },
        { "false", Fnd::Json(false), "0" },
        { "text", Fnd::Json("abc"), "abc" },
        { "the text (null)", Fnd::Json("(null)"), "(null)" },
        { "empty text", Fnd::Json(""), "" },
        { "missing (a nil argument)", Fnd::Json::missing(), "(null)" },
        { "nil text", Fnd::Json(Fnd::Str()), "(null)" },
    };
    for (const auto& c : cases)
        EXPECT_EQ(ToolClass::dataChangeString(c.value), c.expected) << c.name;
    // A container is written in description style, with round brackets, one indented element per
    // line and no quotes around the text; it is not JSON.
    EXPECT_EQ(ToolClass::dataChangeString(Fnd::Json::parse("[1,\"a\"]")), "(\n    1,\n    a\n)");
}

TEST(ToolClassValue, GetObjectFromDictTellsStoredNullFromMissing)
{
    Fnd::Json dict = Fnd::Json::parse(R"({"a":null,"b":"x","c":0})");
    // A key holding null gives empty text, while an absent key gives a missing value. The 0 two
    // lines down stays a number and is not taken for empty.
    EXPECT_EQ(ToolClass::getObjectFromDict(dict, "a"), Fnd::Json(""));
    EXPECT_EQ(ToolClass::getObjectFromDict(dict, "b"), Fnd::Json("x"));
    EXPECT_EQ(ToolClass::getObjectFromDict(dict, "c"), Fnd::Json(0));
    EXPECT_TRUE(ToolClass::getObjectFromDict(dict, "d").isMissing());
    // An array has no keys, so the lookup answers missing.
    EXPECT_TRUE(ToolClass::getObjectFromDict(Fnd::Json::array({ 1 }), "a").isMissing());
}

TEST(ToolClassValue, JsonTextRoundTripAndParseFailureIsLogged)
{
    // Must exist before the calls whose log lines it is to catch.
    TestSupport::LogCapture log;

    Fnd::Json parsed = ToolClass::dictionaryWithJsonString(R"({"a":[1,{"b":null}]})");
    // The change below follows pointers into the result, so the test stops here if parsing failed.
    ASSERT_TRUE(parsed.isObject());
    // The result can be changed by the caller, nested containers included.
    parsed.find("a")->at(1)->set("b", "x");
    EXPECT_EQ(ToolClass::dictionaryToJson(parsed), R"({"a":[1,{"b":"x"}]})");
    EXPECT_TRUE(log.lines().empty());

    EXPECT_TRUE(ToolClass::dictionaryWithJsonString("{").isMissing());
    ASSERT_EQ(log.lines().size(), 1u);
    // rfind with position 0 is a prefix test. The next check asks for more than the prefix, so the
    // line must also carry some detail about the failure.
    EXPECT_EQ(log.lines()[0].rfind("json解析失败：", 0), 0u) << log.lines()[0];
    EXPECT_GT(log.lines()[0].size(), std::string("json解析失败：").size());

    log.clear();
    // Nil text gives a missing value just as broken text does, but without a log line.
    EXPECT_TRUE(ToolClass::dictionaryWithJsonString(Fnd::Str()).isMissing());
    EXPECT_TRUE(log.lines().empty());
}

TEST(ToolClassValue, DecodeBase64IsStrict)
{
    struct Case {
        const char* name;
        Fnd::Str input;
        Fnd::Str expected;
    };
    // Input outside strict Base64 gives nil; stray characters are not skipped. "/w==" is valid
    // Base64 but decodes to the single byte 0xFF, which cannot occur in UTF-8, so it gives nil as
    // well. Empty input gives empty text, not nil.
    const Case cases[] = {
        { "plain", "aGVsbG8=", "hello" },
        { "no padding needed", "YWJj", "abc" },
        { "UTF-8 text", "5Lit5paH", "中文" },
        { "empty", "", "" },
        { "line break", "aGVs\nbG8=", Fnd::Str() },
        { "missing padding", "aGVsbG8", Fnd::Str() },
        { "foreign character", "aGV*bG8=", Fnd::Str() },
        { "padding inside", "aG=sbG8=", Fnd::Str() },
        { "bytes that are no UTF-8", "/w==", Fnd::Str() },
        { "nil", Fnd::Str(), Fnd::Str() },
    };
    for (const auto& c : cases)
        EXPECT_EQ(ToolClass::decodeBase64(c.input), c.expected) << c.name;
}

}
