/*
 * Checks the selling rules without any screen: the order of the submit checks, the height of the
 * picture grid, the proceeds after the fee and the editor's length limits. Each test walks a table
 * of cases, and SCOPED_TRACE names the failing row where the inputs alone would not show it.
 */
#include "platform/foundation/Text16.h"
#include "trade/TradeFee.h"
#include "trade/TradeSellRules.h"
#include "trade/TradeSetGoodsTitleOrDesVC.h"
#include "tests/support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class TradeSellRulesTest : public testing::Test {
protected:
    // gtest builds a new fixture object for each test, so each one gets its own environment.
    TestSupport::TestEnvironment environment;
};

// The checks run in the form's order: each row fails exactly one check more than the next.
TEST_F(TradeSellRulesTest, SubmitChecksInOrder)
{
    struct Case {
        TradeSellRules::Form form;
        const char* toast; // nullptr: all pass
    };
    // Rows fill Form by position: game chosen, server, price, title, pictures. A server of "0" is
    // refused while "00" passes. The price is read from its leading number, so " 12abc" counts as
    // 12, while "abc" falls under the minimum of 6, as 5.99 does.
    const std::vector<Case> cases {
        { { false, "", "", "", 0 }, "请先选择游戏" },
        { { false, "双线3服", "100", "标题六个字啊", 3 }, "请先选择游戏" },
        { { true, "", "", "", 0 }, "请输入区服信息" },
        { { true, "0", "", "", 0 }, "请输入正确的区服信息" },
        { { true, "00", "5", "", 0 }, "出售价不低于6元" },
        { { true, "1服", "abc", "", 0 }, "出售价不低于6元" },
        { { true, "1服", "5.99", "标题", 9 }, "出售价不低于6元" },
        { { true, "1服", "6", "", 0 }, "请输入标题" },
        { { true, "1服", "6", "标题", 2 }, "游戏截图不少于3张" },
        { { true, "1服", "6", "标题", 3 }, nullptr },
        { { true, "00", " 12abc", "标题", 9 }, nullptr },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.form.server + " / " + c.form.price + " / " + std::to_string(c.form.pictures));
        const Fnd::Str toast = TradeSellRules::check(c.form);
        if (c.toast)
            EXPECT_EQ(toast, c.toast);
        else
            EXPECT_TRUE(toast.isNil()) << toast.utf8();
    }
}

// Rows of four, the add cell counting as one picture more: 9 pictures fill three rows, 5
// uploaded and 2 picked two.
TEST_F(TradeSellRulesTest, GridHeightByPictures)
{
    // For a width of 375 this is 86.25 - 10 = 76.25. Four pictures and the add cell need two rows:
    // 2 * 76.25 + 10 + 20 = 182.5.
    const double item = (375.0 - 30) / 4 - 10;
    struct Case {
        std::size_t pictures;
        int rows;
    };
    for (const auto& c : std::vector<Case> { { 0, 1 }, { 3, 1 }, { 4, 2 }, { 5 + 2, 2 }, { 8, 3 }, { 9, 3 } }) {
        SCOPED_TRACE(c.pictures);
        EXPECT_DOUBLE_EQ(TradeSellRules::gridHeight(item, c.pictures), item * c.rows + (c.rows - 1) * 10 + 20);
    }
}

TEST_F(TradeSellRulesTest, ProceedsAfterTheFee)
{
    struct Case {
        double price;
        int vipLevel;
        const char* proceeds;
    };
    // The fee is at least 5: 5 percent of 99 is 4.95, yet 94.00 is left. At level 2, 200 pays 6,
    // which is 3 percent, while 150 still pays the minimum. Prices of 5 and below give 0.00, not a
    // negative amount.
    for (const auto& c : std::vector<Case> { { 99, 0, "94.00" }, { 100, 1, "95.00" }, { 5, 0, "0.00" }, { 6, 0, "1.00" },
             { 0, 0, "0.00" }, { 150, 2, "145.00" }, { 200, 2, "194.00" }, { 166, 3, "161.00" } }) {
        SCOPED_TRACE(c.price);
        EXPECT_EQ(TradeFee::proceedsText(c.price, c.vipLevel), c.proceeds);
    }
}

// The editor's limits count UTF-16 units; a cut never splits a surrogate pair.
TEST_F(TradeSellRulesTest, EditorLimitsInUtf16Units)
{
    struct Case {
        int type;
        std::size_t minimum;
        std::size_t maximum;
        const char* tooShort;
    };
    for (const auto& c : std::vector<Case> { { 1, 6, 20, "标题不少于6个字" }, { 2, 10, 100, "商品描述不少于10个字" }, { 3, 4, 100, "二级密码不少于4位" } }) {
        const auto& limits = TradeSetGoodsTitleOrDesVC::limits(c.type);
        EXPECT_EQ(limits.minimum, c.minimum) << c.type;
        EXPECT_EQ(limits.maximum, c.maximum) << c.type;
        EXPECT_STREQ(limits.tooShort, c.tooShort);
    }
    struct Cut {
        std::string text;
        std::size_t limit;
        std::string kept;
    };
    const std::string emoji = "\xF0\x9F\x98\x80"; // two UTF-16 units
    // Nineteen letters and an emoji make 21 units, so the emoji goes and 19 stay; with eighteen
    // letters it fits exactly. In the last row the limit of 3 falls inside the emoji, which leaves
    // 2 units.
    for (const auto& c : std::vector<Cut> {
             { "一二三四五六七八九十一二三四五六七八九十二", 20, "一二三四五六七八九十一二三四五六七八九十" },
             { "abc", 20, "abc" },
             { std::string(19, 'a') + emoji, 20, std::string(19, 'a') },
             { std::string(18, 'a') + emoji + "b", 20, std::string(18, 'a') + emoji },
             { "1服" + emoji + "双线", 3, "1服" },
         }) {
        SCOPED_TRACE(c.text);
        const std::string kept = TradeSellRules::cutToLimit(c.text, c.limit);
        EXPECT_EQ(kept, c.kept);
        EXPECT_LE(Fnd::Text16::length(kept), c.limit);
    }
}

}
