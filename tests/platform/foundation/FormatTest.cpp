/*
 * Checks the printf-like format(), which also takes %@ for texts, numbers and Json. Arguments
 * carry their own types, so a mismatch gives defined text plus a log line instead of undefined
 * behaviour. The tables hold finished texts that are compared afterwards, and LogCapture counts
 * the complaints: one for each wrong use, none for right ones.
 */
#include "platform/foundation/Format.h"
#include "platform/foundation/Json.h"
#include "platform/foundation/Str.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

using Fnd::format;
using Fnd::Json;

TEST(Format, ConversionsOfTheSubset)
{
    Fnd::Str nilText;
    const char* nullText = nullptr;
    std::string text = "游戏";
    struct Case {
        std::string formatted;
        const char* expected;
    };
    // %d keeps all 64 bits of an int64, while %u takes the int -1 as 32 bits: 4294967295. Rounding
    // follows the binary value: 2.5 is an exact tie and goes to the even 2, 0.05 is stored
    // slightly above and gives 0.1. Widths count characters, not bytes, so %-3@ adds two spaces
    // after 中.
    const Case cases[] = {
        { format("%@?%@", Fnd::Str("https://api.example/index.php"), "api_version=40"), "https://api.example/index.php?api_version=40" },
        { format("[%@]", nilText), "[(null)]" },
        { format("[%@]", nullText), "[(null)]" },
        { format("[%s]", nullText), "[(null)]" },
        { format("%@-%s", text, std::string_view("x")), "游戏-x" },
        { format("%d|%i|%ld|%lld", 7, -8, 9L, static_cast<long long>(1) << 40), "7|-8|9|1099511627776" },
        { format("%d", static_cast<std::int64_t>(1700000000000)), "1700000000000" },
        { format("%u|%lu", 5u, static_cast<unsigned long>(1) << 40), "5|1099511627776" },
        { format("%u", -1), "4294967295" },
        { format("%02d:%02d", 5, 30), "05:30" },
        { format("%5d|%-5d|%+d", 42, 42, 42), "   42|42   |+42" },
        { format("%x|%X|%06X", 255, 255, 0xABC), "ff|FF|000ABC" },
        { format("%f", 1.5), "1.500000" },
        { format("%.2f|%.0f|%.1f", 3.14159, 2.5, 0.05), "3.14|2|0.1" },
        { format("%.2f%%", 12.345), "12.35%" },
        { format("%d", true), "1" },
        { format("%c%C", 'A', 0x4E2D), "A中" },
        { format("%2$@ %1$@", "world", "hello"), "hello world" },
        { format("%5@|%-3@|", "ab", "中"), "   ab|中  |" },
        { format("no conversions"), "no conversions" },
        { format(""), "" },
    };
    for (auto& c : cases)
        EXPECT_EQ(c.formatted, c.expected);
}

TEST(Format, JsonArgumentsAreDescribed)
{
    Json reply = Json::parse(R"({"n":12,"d":12.5,"b":true,"nul":null,"t":"ok","list":[1]})");
    // A JSON null prints <null>, a key that isn't there (null).
    EXPECT_EQ(format("%@ %@ %@ %@ %@ %@", reply["n"], reply["d"], reply["b"], reply["nul"], reply["t"], reply["missing"]),
        "12 12.5 1 <null> ok (null)");
    EXPECT_EQ(format("%@", reply["list"]), "(\n    1\n)");
    // Numbers held in Json fit numeric conversions.
    EXPECT_EQ(format("%d %.1f %d", reply["n"], reply["d"], reply["d"]), "12 12.5 12");
    EXPECT_EQ(format("%@|%@", 3.0, 0.1), "3|0.1");
}

TEST(Format, MismatchesAreLoggedNotUndefined)
{
    struct Case {
        std::string formatted;
        const char* expected;
    };
    // Must be made before the table: the format() calls run, and log, while the array is being
    // filled.
    TestSupport::LogCapture logs;
    const Case cases[] = {
        { format("%d", "12"), "12" }, // a text for a number: the text
        { format("%d", Fnd::Str()), "(null)" },
        { format("%d", 2.9), "2" },
        { format("%.1f", 3), "3.0" },
        { format("%s", 5), "5" },
        { format("%d and %d", 1), "1 and " }, // missing argument: nothing
        { format("%k"), "%k" }, // unknown conversion: written as is
        { format("100%"), "100%" },
        { format("%@", 1, 2), "1" }, // unused argument
        { format("%d", Json("x")), "x" },
    };
    for (auto& c : cases)
        EXPECT_EQ(c.formatted, c.expected);
    // A row that logs twice, or not at all, breaks this total.
    EXPECT_EQ(logs.lines().size(), std::size(cases));
    // rfind from position 0 matches only at the start of the line.
    for (auto& line : logs.lines())
        EXPECT_EQ(line.rfind("format:", 0), 0u) << line;
}

TEST(Format, CorrectUsesDoNotLog)
{
    TestSupport::LogCapture logs;
    format("%@ %d %ld %lld %u %f %.2f %% %s %@", "a", 1, 2L, 3LL, 4u, 5.0, 6.0, "b", Json(1));
    EXPECT_TRUE(logs.lines().empty());
}

}
