/*
 * Checks that a line's round brackets are removed and that the text they enclosed comes back as
 * highlight ranges.
 */
#include "recharge/PaymentDateText.h"

#include <gtest/gtest.h>

namespace {

TEST(PaymentDateText, BracketsBecomeHighlights)
{
    struct Case {
        const char* line;
        const char* plain;
        std::vector<Fnd::Range> highlights;
    };
    // Ranges are start and length in the bracket-free text, counted in characters, not UTF-8
    // bytes: 非PLUS会员 is 7 long, and 12 more characters put 4.8%代币 at 19.
    const Case cases[] = {
        { "(非PLUS会员)单笔100及以上代币立返(4.8%代币)。", "非PLUS会员单笔100及以上代币立返4.8%代币。", { { 0, 7 }, { 19, 6 } } },
        { "单笔100 ~ 499代币，立返(5%代币)；", "单笔100 ~ 499代币，立返5%代币；", { { 16, 4 } } },
        { "以上活动，不限次数。", "以上活动，不限次数。", {} },
        // A "(" without ")" after it only disappears.
        { "单笔100(代币", "单笔100代币", {} },
        { "", "", {} },
        { "()", "", { { 0, 0 } } },
        // The text before the first "(" is a piece like the others.
        { "a)b", "ab", { { 0, 1 } } },
    };
    for (const auto& test : cases) {
        const auto text = PaymentDateText::parse(test.line);
        EXPECT_EQ(text.plain, test.plain) << test.line;
        EXPECT_EQ(text.highlights, test.highlights) << test.line;
    }
}

}
