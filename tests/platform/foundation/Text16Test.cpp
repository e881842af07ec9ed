/*
 * Checks helpers that address UTF-8 text by UTF-16 unit: counting, conversion between unit indexes
 * and byte offsets, substrings, search and replace. The tests call static functions on plain
 * strings, so they share no state beyond two constants, a surrogate pair and U+FFFD. Where a
 * position falls inside a character, the expected result either widens to the whole character
 * (byte ranges) or puts U+FFFD in place of the half (text results). Arguments beyond the text are
 * expected to be cut to it and logged, which one test counts through a LogCapture.
 */
#include "platform/foundation/Text16.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Fnd::Range;
using Fnd::Text16;

using Text16TestBytePair = std::pair<std::size_t, std::size_t>;
// A bare { 1, 5 } cannot stand as an argument of EXPECT_EQ, since the preprocessor splits at
// commas that only braces enclose.
Text16TestBytePair Text16TestBytes(std::size_t begin, std::size_t end) { return { begin, end }; }

const std::string kEmoji = "\xF0\x9F\x98\x80"; // U+1F600, a surrogate pair
const std::string kReplacement = "\xEF\xBF\xBD"; // U+FFFD

TEST(Text16, LengthCountsUtf16Units)
{
    struct Case {
        std::string text;
        std::size_t length;
    };
    const Case cases[] = {
        { "", 0 },
        { "abc", 3 },
        { "中文", 2 },
        { kEmoji, 2 },
        { "a" + kEmoji + "中", 4 },
        { "é", 1 },
        { "\xFF" "a", 2 }, // an invalid byte counts as one U+FFFD
        { "\xE4\xB8", 2 }, // a cut sequence: one unit per byte
    };
    for (auto& c : cases) {
        // The count must agree with the size of a real conversion, for broken input too: "a", the
        // pair and one Chinese character give 1 + 2 + 1 = 4.
        EXPECT_EQ(Text16::length(c.text), c.length) << c.text;
        EXPECT_EQ(Text16::toUtf16(c.text).size(), c.length) << c.text;
    }
}

TEST(Text16, UnitsAndOffsets)
{
    std::string text = "a" + kEmoji + "中b"; // units: a, D83D, DE00, 中, b; bytes 0, 1, 5, 8
    EXPECT_EQ(Text16::unitAt(text, 0), u'a');
    EXPECT_EQ(Text16::unitAt(text, 1), 0xD83D);
    EXPECT_EQ(Text16::unitAt(text, 2), 0xDE00);
    EXPECT_EQ(Text16::unitAt(text, 3), u'中');
    EXPECT_EQ(Text16::unitAt(text, 4), u'b');

    struct Case {
        std::size_t utf16;
        std::size_t utf8;
    };
    // Unit 2 is the low half of the pair, so it maps back to byte 1, where the whole character
    // starts.
    const Case toUtf8[] = { { 0, 0 }, { 1, 1 }, { 2, 1 }, { 3, 5 }, { 4, 8 }, { 5, 9 } };
    for (auto& c : toUtf8)
        EXPECT_EQ(Text16::utf8Offset(text, c.utf16), c.utf8) << c.utf16;
    // A byte inside a character gives that character's first unit: byte 3 lies in the emoji (bytes
    // 1 to 4), hence unit 1.
    const Case toUtf16[] = { { 0, 0 }, { 1, 1 }, { 1, 3 }, { 3, 5 }, { 3, 6 }, { 4, 8 }, { 5, 9 } };
    for (auto& c : toUtf16)
        EXPECT_EQ(Text16::utf16Index(text, c.utf8), c.utf16) << c.utf8;

    // Byte ranges cover every character a range touches: half a pair takes the whole pair.
    EXPECT_EQ(Text16::utf8Range(text, { 1, 2 }), Text16TestBytes(1, 5));
    EXPECT_EQ(Text16::utf8Range(text, { 2, 1 }), Text16TestBytes(1, 5));
    EXPECT_EQ(Text16::utf8Range(text, { 3, 2 }), Text16TestBytes(5, 9));
    // An empty range stays empty and does not widen to the character at byte 8.
    EXPECT_EQ(Text16::utf8Range(text, { 4, 0 }), Text16TestBytes(8, 8));
}

TEST(Text16, SubstringsCountUnitsAndReplaceCutPairs)
{
    std::string text = "游戏" + kEmoji + "ok";
    struct Case {
        std::size_t from;
        std::size_t length;
        std::string expected;
    };
    // Units here are two Chinese characters at 0 and 1, the pair at 2 and 3, then "o" at 4 and "k"
    // at 5. Index 6 is the end and still a legal start for an empty range.
    const Case cases[] = {
        { 0, 2, "游戏" },
        { 1, 3, "戏" + kEmoji },
        { 2, 1, kReplacement }, // the high half alone
        { 3, 2, kReplacement + "o" }, // starts on the low half
        { 1, 2, "戏" + kReplacement },
        { 4, 2, "ok" },
        { 0, 0, "" },
        { 6, 0, "" },
    };
    for (auto& c : cases)
        EXPECT_EQ(Text16::substring(text, c.from, c.length), c.expected) << c.from << "," << c.length;
    EXPECT_EQ(Text16::substringFrom(text, 4), "ok");
    EXPECT_EQ(Text16::substringTo(text, 3), "游戏" + kReplacement);
    EXPECT_EQ(Text16::substring(text, Range { 2, 2 }), kEmoji);
}

TEST(Text16, OutOfRangeIsClampedAndLogged)
{
    TestSupport::LogCapture logs;
    std::string text = "abc";
    struct Case {
        Range range;
        std::string expected;
    };
    // The last case guards against wrapping: the largest index plus 2 overflows to 1, which would
    // look like an end inside the text.
    const Case cases[] = {
        { { 1, 10 }, "bc" },
        { { 5, 1 }, "" },
        { { 3, 0 }, "" },
        { { 2, Fnd::NotFound }, "c" },
        { { Fnd::NotFound, 1 }, "" },
        { { static_cast<std::size_t>(-1), 2 }, "" },
    };
    for (auto& c : cases)
        EXPECT_EQ(Text16::substring(text, c.range), c.expected);
    EXPECT_EQ(logs.lines().size(), 5u); // every case but {3, 0}, which is inside the text

    // Starts a new count, so the 7 below stands for the seven out-of-range calls that follow, one
    // line for each.
    logs.clear();
    EXPECT_EQ(Text16::substringFrom(text, 9), "");
    EXPECT_EQ(Text16::substringTo(text, 9), "abc");
    EXPECT_EQ(Text16::unitAt(text, 3), 0);
    EXPECT_EQ(Text16::replace(text, { 2, 5 }, "Z"), "abZ");
    EXPECT_EQ(Text16::utf8Offset(text, 7), 3u);
    EXPECT_EQ(Text16::utf16Index(text, 7), 3u);
    EXPECT_EQ(Text16::utf8Range(text, { 1, 9 }), Text16TestBytes(1, 3));
    EXPECT_EQ(logs.lines().size(), 7u);
    // A range that already fits comes back unchanged and logs nothing.
    EXPECT_EQ(Text16::clamp({ 1, 1 }, 3), (Range { 1, 1 }));
    EXPECT_EQ(logs.lines().size(), 7u);
}

TEST(Text16, FindAndReplace)
{
    std::string text = kEmoji + "ab中ab";
    EXPECT_EQ(Text16::find(text, "ab"), (Range { 2, 2 }));
    // Starting at unit 3 skips the match at 2, so the one at 5 is found.
    EXPECT_EQ(Text16::find(text, "ab", 3), (Range { 5, 2 }));
    EXPECT_EQ(Text16::find(text, "中"), (Range { 4, 1 }));
    EXPECT_EQ(Text16::find(text, kEmoji), (Range { 0, 2 }));
    EXPECT_FALSE(Text16::find(text, "x").found());
    EXPECT_FALSE(Text16::find(text, "").found());
    EXPECT_FALSE(Text16::find("", "a").found());
    EXPECT_EQ(Text16::findLast(text, "ab"), (Range { 5, 2 }));
    // The limit bounds the end of a match: "ab" at 5 ends at 7, past 6, so the one at 2 wins. With
    // limit 3 even that one, ending at 4, is too late.
    EXPECT_EQ(Text16::findLast(text, "ab", 6), (Range { 2, 2 }));
    EXPECT_FALSE(Text16::findLast(text, "ab", 3).found());

    EXPECT_EQ(Text16::replace(text, { 2, 2 }, "XYZ"), kEmoji + "XYZ中ab");
    // Replacing the high half leaves the low half alone, which cannot be written as UTF-8 and
    // becomes U+FFFD.
    EXPECT_EQ(Text16::replace(text, { 0, 1 }, "["), "[" + kReplacement + "ab中ab");
    EXPECT_EQ(Text16::replace("", { 0, 0 }, "x"), "x");
}

TEST(Text16, Utf16RoundTrip)
{
    std::string text = "a中" + kEmoji;
    EXPECT_EQ(Text16::fromUtf16(Text16::toUtf16(text)), text);
    // A low half with nothing before it and a high half at the end are both unpaired.
    EXPECT_EQ(Text16::fromUtf16(u"\xDC00x\xD800"), kReplacement + "x" + kReplacement);
}

}
