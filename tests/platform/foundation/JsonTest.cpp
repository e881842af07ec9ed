/*
 * Feeds text and built values to Fnd::Json and checks what comes back from look-ups, conversions,
 * changes and the two writers. Much of it turns on keeping three things apart: a missing value, a
 * stored null and the text "(null)". A failed parse or look-up yields a missing value, so look-ups
 * can be chained without a check at each step. Numbers compare by value whatever their kind, so
 * the tests look at type() separately where the kind matters. The larger tests run a table of
 * cases through one loop.
 */
#include "platform/foundation/Json.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

using Fnd::Json;
using JsonType = Fnd::Json::Type;

TEST(Json, ParsedNumbersKeepTheirKind)
{
    struct Case {
        const char* text;
        JsonType type;
        double value;
    };
    // Range picks the kind of a whole number: 2147483647 fits 32 bits, 2147483648 is one too many
    // and becomes Int64, and 18446744073709551615 exceeds Int64 and becomes Double. A decimal
    // point or an exponent makes a Double even when the value is whole, as with 12.0 and 1e3.
    const Case cases[] = {
        { "12", JsonType::Int32, 12 },
        { "-12", JsonType::Int32, -12 },
        { "2147483647", JsonType::Int32, 2147483647.0 },
        { "-2147483648", JsonType::Int32, -2147483648.0 },
        { "2147483648", JsonType::Int64, 2147483648.0 },
        { "-2147483649", JsonType::Int64, -2147483649.0 },
        { "9223372036854775807", JsonType::Int64, 9223372036854775807.0 },
        { "18446744073709551615", JsonType::Double, 18446744073709551615.0 },
        { "12.5", JsonType::Double, 12.5 },
        { "12.0", JsonType::Double, 12 },
        { "1e3", JsonType::Double, 1000 },
        { "true", JsonType::Bool, 1 },
        { "false", JsonType::Bool, 0 },
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.text);
        std::string error;
        // The array wrapper is needed because parse refuses a bare scalar unless fragments are
        // allowed.
        Json parsed = Json::parse(std::string("[") + c.text + "]", &error);
        ASSERT_TRUE(parsed.isArray()) << error;
        EXPECT_EQ(parsed[0].type(), c.type);
        EXPECT_EQ(parsed[0].doubleValue(), c.value);
    }
    // A double cannot hold INT64_MAX exactly and rounds it to 2^63, so the table above would not
    // notice a lost last digit. Reading the integer directly does.
    EXPECT_EQ(Json::parse("[9223372036854775807]")[0].int64Value(), INT64_MAX);
    EXPECT_EQ(Json::parse("[-2147483649]")[0].int64Value(), -2147483649LL);
}

TEST(Json, BooleansAreNotTheNumbersOneAndZero)
{
    Json parsed = Json::parse(R"({"t":true,"one":1,"f":false,"zero":0})");
    // Both sides read as 1 through doubleValue(), so equality has to look at the kind for booleans
    // while ignoring it among numbers.
    EXPECT_NE(parsed["t"], parsed["one"]);
    EXPECT_NE(parsed["f"], parsed["zero"]);
    EXPECT_EQ(parsed["t"].dump(), "true");
    EXPECT_EQ(parsed["one"].dump(), "1");
    // Numbers of different kinds compare by value.
    EXPECT_EQ(Json(12), Json(static_cast<std::int64_t>(12)));
    EXPECT_EQ(Json(12), Json(12.0));
    EXPECT_NE(Json(12), Json(12.5));
    EXPECT_NE(Json(12), Json("12"));
}

TEST(Json, TellsAMissingKeyFromANullAndFromTheTextNull)
{
    // The j delimiter is required: the text "(null)" contains a parenthesis followed by a quote,
    // which would end a plain raw string early.
    Json parsed = Json::parse(R"j({"nothing":null,"text":"(null)","empty":""})j");
    ASSERT_TRUE(parsed.isObject());

    EXPECT_TRUE(parsed.contains("nothing"));
    EXPECT_TRUE(parsed["nothing"].isNull());
    EXPECT_FALSE(parsed["nothing"].isMissing());
    EXPECT_TRUE(parsed["nothing"].str().isNil());
    EXPECT_EQ(parsed["nothing"].description(), "<null>");

    EXPECT_TRUE(parsed["text"].isText());
    EXPECT_EQ(parsed["text"].str(), "(null)");
    // The value is real text with those six characters, yet isValidText turns it down, so a caller
    // using that check treats it like no text.
    EXPECT_FALSE(Fnd::isValidText(parsed["text"].str()));

    EXPECT_FALSE(parsed.contains("absent"));
    EXPECT_EQ(parsed.find("absent"), nullptr);
    EXPECT_TRUE(parsed["absent"].isMissing());
    EXPECT_FALSE(parsed["absent"].isNull());
    // A missing value is described with the same characters as the text above, so description()
    // cannot tell the two apart; isMissing() and isText() can.
    EXPECT_EQ(parsed["absent"].description(), "(null)");
    // A look-up through a missing value stays missing.
    EXPECT_TRUE(parsed["absent"]["deeper"][3].isMissing());

    EXPECT_TRUE(parsed["empty"].isText());
    EXPECT_TRUE(parsed["empty"].str().isEmpty());
    EXPECT_FALSE(parsed["empty"].str().isNil());
}

TEST(Json, LookUpsOnTheWrongKindOrPastTheEndGiveMissing)
{
    Json list = Json::array({ 1, "two" });
    EXPECT_EQ(list[1].text(), "two");
    EXPECT_TRUE(list[2].isMissing());
    EXPECT_TRUE(list[-1].isMissing());
    // Signed 64-bit and unsigned indexes must reach the same element as a plain int, without an
    // ambiguous overload.
    EXPECT_EQ(list[static_cast<std::int64_t>(1)].text(), "two");
    EXPECT_EQ(list[1u].text(), "two");
    // at() reports a bad index with a null pointer, where operator[] gives a missing value that
    // can be used further.
    EXPECT_EQ(list.at(5), nullptr);
    EXPECT_TRUE(list["key"].isMissing());
    EXPECT_TRUE(Json(5)["key"].isMissing());
    EXPECT_TRUE(Json::object({ { "k", 1 } })[0].isMissing());
    // Scalars count as empty containers, so a loop over items() or entries() simply does nothing
    // for them.
    EXPECT_EQ(Json(5).size(), 0u);
    EXPECT_TRUE(Json("x").items().empty());
    EXPECT_TRUE(Json("x").entries().empty());
}

TEST(Json, InvalidInputGivesMissingAndAnError)
{
    // The case with an embedded zero byte passes its length, 7, because a string built from the
    // bare literal would stop at the zero and repeat the "[1," case.
    const std::vector<std::string> inputs = {
        "",
        " ",
        "{",
        "[1,",
        "{\"a\":}",
        "{\"a\" 1}",
        "not json",
        "[1] trailing",
        "[01]",
        "{'a':1}",
        "[\"unterminated]",
        "[\"\xC3\"]", // cut UTF-8 sequence
        "[\"\xFF\"]",
        "[\"\\ud800\"]", // lone surrogate escape
        "[NaN]",
        std::string("[1,\0 2]", 7),
        std::string(100000, '['), // deep and unfinished
        "12", // fragments are refused unless allowed
        "\"text\"",
    };
    for (auto& input : inputs) {
        // The trace is cut to 40 bytes so that the input of 100000 brackets does not flood a
        // failure message.
        SCOPED_TRACE(input.substr(0, 40));
        std::string error;
        Json parsed = Json::parse(input, &error);
        EXPECT_TRUE(parsed.isMissing());
        EXPECT_FALSE(error.empty());
    }
}

TEST(Json, NestingIsLimited)
{
    auto nested = [](int depth) { return std::string(depth, '[') + std::string(depth, ']'); };
    std::string error;
    // The limit is inclusive: maxDepth nested arrays parse and one more fails. The error string is
    // checked for emptiness between the two calls, which shows that a successful parse leaves no
    // message behind.
    EXPECT_TRUE(Json::parse(nested(Json::maxDepth), &error).isArray()) << error;
    EXPECT_TRUE(error.empty());
    EXPECT_TRUE(Json::parse(nested(Json::maxDepth + 1), &error).isMissing());
    EXPECT_NE(error.find("nesting"), std::string::npos);

    std::string objects;
    for (int i = 0; i < 5000; ++i)
        objects += "{\"a\":";
    // The closing braces balance the 5000 opened objects, so the text is well formed and depth is
    // the one reason left to refuse it. Objects therefore count towards the limit as arrays do.
    objects += "1" + std::string(5000, '}');
    EXPECT_TRUE(Json::parse(objects).isMissing());
}

TEST(Json, FragmentsWhenAllowed)
{
    using Fnd::Json;
    EXPECT_EQ(Json::parse("12", nullptr, Json::Fragments::Allow).type(), JsonType::Int32);
    // White space around a fragment is accepted.
    EXPECT_EQ(Json::parse(" \"a\" ", nullptr, Json::Fragments::Allow).text(), "a");
    // A parsed null is a stored null, not a failure.
    EXPECT_TRUE(Json::parse("null", nullptr, Json::Fragments::Allow).isNull());
    // Allowing fragments does not make empty input valid; there is still no value in it.
    EXPECT_TRUE(Json::parse("", nullptr, Json::Fragments::Allow).isMissing());
    // A UTF-8 byte-order mark is skipped.
    EXPECT_TRUE(Json::parse("\xEF\xBB\xBF{}").isObject());
}

TEST(Json, CompactWriterEscapesAsThePlatformDoes)
{
    Json value = Json::object({
        { "url", "http://a.example/b?c=d" },
        { "quote", "say \"hi\"\\\n\t\r\b\f" },
        { "cn", "中文😀" },
        { "ctl", std::string("\x01\x1f\x7f") },
        { "list", Json::array({ 1, 2.5, true, nullptr, Json::object() }) },
        { "big", static_cast<std::int64_t>(1) << 40 },
    });
    EXPECT_EQ(value.dump(),
        "{\"big\":1099511627776,\"cn\":\"中文😀\",\"ctl\":\"\\u0001\\u001f\x7f\","
        "\"list\":[1,2.5,true,null,{}],"
        "\"quote\":\"say \\\"hi\\\"\\\\\\n\\t\\r\\b\\f\",\"url\":\"http:\\/\\/a.example\\/b?c=d\"}");
    EXPECT_EQ(Json::parse(value.dump()), value);
}

TEST(Json, WriterKeepsOutputValidForOddValues)
{
    struct Case {
        Json value;
        const char* written;
    };
    // JSON has no NaN or infinity, so both are written as null, and the stray byte 0xFF becomes
    // U+FFFD, the bytes EF BF BD. Whole doubles lose their point and negative zero its sign, so
    // 3.0 written and read again comes back as an integer kind.
    const Case cases[] = {
        { Json::array({ 3.0 }), "[3]" },
        { Json::array({ 0.1 }), "[0.1]" },
        { Json::array({ -0.0 }), "[0]" },
        { Json::array({ 1e300 }), "[1e+300]" },
        { Json::array({ NAN, INFINITY }), "[null,null]" },
        { Json::array({ std::string("a\xFFz") }), "[\"a\xEF\xBF\xBDz\"]" },
        { Json::array({}), "[]" },
        { Json::missing(), "null" },
    };
    for (auto& c : cases) {
        EXPECT_EQ(c.value.dump(), c.written);
        // The missing value is left out because its output, a bare null, is a fragment that parse
        // refuses by default.
        if (c.value.isArray()) {
            EXPECT_TRUE(Json::parse(c.value.dump()).isArray()) << c.written;
        }
    }
}

TEST(Json, PrettyWriter)
{
    Json value = Json::object({ { "a", Json::array({ 1, 2 }) }, { "b", Json::object() } });
    // Pretty output indents by two spaces and puts a space on both sides of the colon. An empty
    // container stays on one line.
    EXPECT_EQ(value.dumpPretty(), "{\n  \"a\" : [\n    1,\n    2\n  ],\n  \"b\" : {}\n}");
    EXPECT_EQ(Json::parse(value.dumpPretty()), value);
}

TEST(Json, RoundTripKeepsStructureKindsAndText)
{
    const char* text = R"({"data":{"list":[{"id":7,"name":"游戏 A","price":6.5,"hot":false,"tags":[],"icon":null}],)"
                       R"("total":4294967296},"msg":"ok\/\u4e2d","state":"ok"})";
    Json parsed = Json::parse(text);
    ASSERT_TRUE(parsed.isObject());
    EXPECT_EQ(parsed["msg"].text(), "ok/中");
    const Json& item = parsed["data"]["list"][0];
    EXPECT_EQ(item["id"].type(), JsonType::Int32);
    EXPECT_EQ(item["name"].text(), "游戏 A");
    EXPECT_EQ(item["hot"].type(), JsonType::Bool);
    EXPECT_TRUE(item["icon"].isNull());
    EXPECT_TRUE(item["tags"].isArray());
    EXPECT_EQ(parsed["data"]["total"].type(), JsonType::Int64);

    Json again = Json::parse(parsed.dump());
    EXPECT_EQ(again, parsed);
    EXPECT_EQ(again.dump(), parsed.dump());
    // Equality alone would accept 4294967296 coming back as a Double, hence the separate check of
    // the kind.
    EXPECT_EQ(again["data"]["total"].type(), JsonType::Int64);
}

TEST(Json, MutationAndConstruction)
{
    // Capturing starts before the first change, so the count of two lines near the end also shows
    // that the ignored and out-of-range calls before it log nothing.
    TestSupport::LogCapture logs;
    Json value;
    EXPECT_TRUE(value.isNull());
    // The first set() turns a null value into an object.
    value.set("b", 2);
    value.set("a", "x");
    ASSERT_TRUE(value.isObject());
    EXPECT_EQ(value.dump(), R"({"a":"x","b":2})");
    // Storing a missing value removes the key, whereas storing null, as below, keeps it.
    value.set("a", Json::missing());
    EXPECT_FALSE(value.contains("a"));
    value.set("n", nullptr);
    EXPECT_TRUE(value["n"].isNull());
    EXPECT_TRUE(value.erase("n"));
    EXPECT_FALSE(value.erase("n"));

    // set() returns a pointer to the stored element, so changes made through it show up in value.
    Json* list = value.set("list", Json::array());
    ASSERT_NE(list, nullptr);
    list->pushBack(1);
    list->pushBack(Json::missing()); // ignored
    list->insert(0, "first");
    // An index past the end is treated as the end: [1] becomes ["first",1] and then
    // ["first",1,"last"].
    list->insert(99, "last");
    EXPECT_EQ(value["list"].dump(), R"(["first",1,"last"])");
    EXPECT_TRUE(value.find("list")->eraseAt(1));
    EXPECT_FALSE(value.find("list")->eraseAt(9));
    EXPECT_EQ(value["list"].size(), 2u);

    // A nil text or null pointer leaves its key out of an object literal.
    Fnd::Str nilText;
    const char* nullText = nullptr;
    // Nil and empty differ here: the nil text drops its key, while the empty text is kept as "".
    Json literal = Json::object({ { "a", 1 }, { "nil", nilText }, { "null", nullText }, { "b", Fnd::Str("") } });
    EXPECT_EQ(literal.dump(), R"({"a":1,"b":""})");

    // Adding to a value of another kind is refused with a log line, not a crash.
    Json number = 5;
    EXPECT_EQ(number.set("k", 1), nullptr);
    number.pushBack(1);
    EXPECT_EQ(number, Json(5));
    EXPECT_EQ(logs.lines().size(), 2u);

    // Copies are deep.
    Json copy = value;
    copy.find("list")->pushBack(3);
    EXPECT_EQ(value["list"].size(), 2u);
    EXPECT_EQ(copy["list"].size(), 3u);

    // Assigning a value its own member.
    Json nested = Json::parse(R"({"inner":{"k":[1,2]}})");
    // The source lives inside the destination, so the assignment must secure the member before it
    // releases the old contents. The move two lines down has the same hazard.
    nested = nested["inner"];
    EXPECT_EQ(nested.dump(), R"({"k":[1,2]})");
    nested = std::move(*nested.find("k"));
    EXPECT_EQ(nested.dump(), "[1,2]");
}

// Taking a value out keeps missing, null and "(null)" apart, and leaves the rest as it was.
TEST(Json, TakingMovesValuesOut)
{
    Json dict = Json::parse(R"j({"list":[1,{"k":"v"}],"n":null,"t":"(null)","s":"星河","i":7})j");
    Json list = dict.take("list");
    EXPECT_EQ(list.dump(), R"([1,{"k":"v"}])");
    EXPECT_FALSE(dict.contains("list"));
    EXPECT_TRUE(dict["list"].isMissing());
    EXPECT_TRUE(dict.take("list").isMissing());
    EXPECT_TRUE(dict.take("n").isNull());
    EXPECT_EQ(dict.take("t"), Json("(null)"));
    EXPECT_EQ(dict.dump(), R"({"i":7,"s":"星河"})");
    // Taking by key from an array or a text gives a missing value and changes nothing, as the size
    // check confirms.
    EXPECT_TRUE(list.take("k").isMissing());
    EXPECT_TRUE(Json("x").take("k").isMissing());
    EXPECT_EQ(list.size(), 2u);

    // A text leaves an empty text behind; any other kind gives "" and stays as it is.
    Json* text = dict.find("s");
    EXPECT_EQ(text->takeText(), "星河");
    EXPECT_TRUE(dict["s"].isText());
    EXPECT_EQ(dict["s"].text(), "");
    EXPECT_EQ(dict.find("i")->takeText(), "");
    EXPECT_EQ(dict["i"], Json(7));
    Json nothing = Json::missing();
    EXPECT_EQ(nothing.takeText(), "");
    EXPECT_TRUE(nothing.isMissing());
}

TEST(Json, IntegerConstructorsChooseTheKind)
{
    // Signed arguments follow their type, so 7LL stays Int64 although it would fit 32 bits.
    // Unsigned ones follow their value: 7u gives Int32, 4000000000u needs Int64, and UINT64_MAX is
    // too large for that and becomes a Double.
    EXPECT_EQ(Json(7).type(), JsonType::Int32);
    EXPECT_EQ(Json(7LL).type(), JsonType::Int64);
    EXPECT_EQ(Json(7u).type(), JsonType::Int32);
    EXPECT_EQ(Json(4000000000u).type(), JsonType::Int64);
    EXPECT_EQ(Json(UINT64_MAX).type(), JsonType::Double);
    EXPECT_EQ(Json(true).type(), JsonType::Bool);
    EXPECT_EQ(Json(1.5f).type(), JsonType::Double);
}

TEST(Json, LenientScalarReadings)
{
    struct Case {
        Json value;
        std::int32_t intValue;
        std::int64_t int64Value;
        double doubleValue;
        bool boolValue;
    };
    // Text is read as a number from its front, after leading spaces, and what follows is ignored.
    // Fractions are cut towards zero, and values out of range stop at the limit: 5000000000 reads
    // as INT32_MAX instead of wrapping to 705032704. Truth of a text has its own rule: "YES" is
    // true though its number is 0, "000" is false and "0010" is true.
    const Case cases[] = {
        { Json(12), 12, 12, 12, true },
        { Json(3.9), 3, 3, 3.9, true },
        { Json(-3.9), -3, -3, -3.9, true },
        { Json(1e20), INT32_MAX, INT64_MAX, 1e20, true },
        { Json(5000000000LL), INT32_MAX, 5000000000LL, 5e9, true },
        { Json(true), 1, 1, 1, true },
        { Json("12abc"), 12, 12, 12, true },
        { Json("  -7.5x"), -7, -7, -7.5, true },
        { Json("abc"), 0, 0, 0, false },
        { Json("99999999999"), INT32_MAX, 99999999999LL, 99999999999.0, true },
        { Json("-99999999999999999999"), INT32_MIN, INT64_MIN, -1e20, true },
        { Json("YES"), 0, 0, 0, true },
        { Json("no"), 0, 0, 0, false },
        { Json("000"), 0, 0, 0, false },
        { Json("0010"), 10, 10, 10, true },
        { Json(""), 0, 0, 0, false },
        { Json(nullptr), 0, 0, 0, false },
        { Json::missing(), 0, 0, 0, false },
        { Json::array({ 1 }), 0, 0, 0, false },
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.value.dump());
        EXPECT_EQ(c.value.intValue(), c.intValue);
        EXPECT_EQ(c.value.int64Value(), c.int64Value);
        EXPECT_DOUBLE_EQ(c.value.doubleValue(), c.doubleValue);
        EXPECT_EQ(c.value.boolValue(), c.boolValue);
    }
}

TEST(Json, DescriptionAsThePlatformShowsValues)
{
    struct Case {
        Json value;
        const char* described;
    };
    // Booleans show as 1 and 0 here, unlike in dump(). Inside a container a text is quoted when it
    // holds a space or a non-ASCII character, which is also escaped as \U4e2d, while "ok" stays
    // bare; on its own a text is never quoted. Each nesting level adds four spaces, and an empty
    // array still takes two lines.
    const Case cases[] = {
        { Json(12), "12" },
        { Json(12.5), "12.5" },
        { Json(3.0), "3" },
        { Json(0.1), "0.1" },
        { Json::parse("[1e3]")[0], "1000" },
        { Json(true), "1" },
        { Json(false), "0" },
        { Json("plain text"), "plain text" },
        { Json(nullptr), "<null>" },
        { Json::missing(), "(null)" },
        { Json::array({ 1, "a b", nullptr, "ok" }), "(\n    1,\n    \"a b\",\n    <null>,\n    ok\n)" },
        { Json::object({ { "k", "v" }, { "n", Json::array({ 2 }) } }), "{\n    k = v;\n    n = (\n        2\n    );\n}" },
        { Json::array({ "中" }), "(\n    \"\\U4e2d\"\n)" },
        { Json::array(), "(\n)" },
    };
    for (auto& c : cases)
        EXPECT_EQ(c.value.description(), c.described);
}

}
