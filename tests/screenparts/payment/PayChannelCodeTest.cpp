/*
 * Pins the lookups that turn payment channel codes into titles, icons, tap actions, currencies and
 * sub-channel lists. Expected values stand in tables, and a loop passes each row to PayChannelCode
 * under a trace naming its code. The lookups meet in the code and sub-code pair: a sub-channel row
 * carries the pair with which an order is placed, and the last-used lookup turns such a pair back
 * into a title. Titles also depend on the language tables, which are shared state, so the last
 * test switches them before it asks.
 */
#include "kernel/texts/LanguageManage.h"
#include "screenparts/payment/PayChannelCode.h"
#include "tests/support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// The last-used title and icon by code and sub-code: exact sub-codes first, then the code's
// catch-all row, and any code outside the table reads as PayPal.
TEST(PayChannelCode, LastUsedTitleAndIcon)
{
    TestSupport::TestEnvironment environment;
    struct Case {
        const char* code;
        const char* subCode;
        const char* title;
        const char* icon;
    };
    // Pair "6"/"201" hits its own row and gives GASH点数卡, while "6"/"" matches no sub-code and
    // falls to the GASH catch-all. These icon names carry ".png"; the grid's names below do not.
    const Case cases[] = {
        { "4", "99", "MyCard", "recharge_type_35.png" },
        { "4", "28", "MyCard台湾信用卡 3D验证", "recharge_type_31.png" },
        { "4", "1", "MyCard点数卡", "recharge_type_32.png" },
        { "4", "2", "MyCard会员扣点", "recharge_type_33.png" },
        { "4", "6", "MyCard电子钱包", "recharge_type_34.png" },
        { "7", "301", "Razer Gold PIN", "recharge_type_22.png" },
        { "7", "302", "Visa & Master", "recharge_type_23.png" },
        { "7", "0", "Razer Gold", "recharge_type_21.png" },
        { "6", "208", "中华电信", "recharge_type_4.png" },
        { "6", "211", "远传电信", "recharge_type_4.png" },
        { "6", "212", "亚太电信", "recharge_type_4.png" },
        { "6", "213", "台湾大哥大", "recharge_type_4.png" },
        { "6", "201", "GASH点数卡", "recharge_type_42.png" },
        { "6", "202", "GASH钱包扣点", "recharge_type_44.png" },
        { "6", "206", "GASH台湾信用卡 3D验证", "recharge_type_41.png" },
        { "6", "", "GASH其他支付", "recharge_type_4.png" },
        { "5", "7", "PayPal", "recharge_type_1.png" },
        { "2", "0", "支付宝支付", "recharge_type_6.png" },
        { "3", "0", "微信支付", "recharge_type_5.png" },
        { "8", "0", "微信极速支付", "recharge_type_5.png" },
        { "51", "0", "UniPin", "recharge_type_unipin.png" },
        { "26", "0", "银联支付", "recharge_type_8.png" },
        // Codes compare as exact text.
        { "07", "301", "PayPal", "recharge_type_1.png" },
        { "99", "1", "PayPal", "recharge_type_1.png" },
        { "", "", "PayPal", "recharge_type_1.png" },
    };
    for (auto& test : cases) {
        // The std::string comes first because two plain character pointers cannot be added; a
        // failure then reads like "6/208".
        SCOPED_TRACE(std::string(test.code) + "/" + test.subCode);
        EXPECT_EQ(PayChannelCode::getPayTypeTitleName(test.code, test.subCode, "USD"), test.title);
        EXPECT_EQ(PayChannelCode::getPayTypeImageName(test.code, test.subCode, "USD"), test.icon);
    }
}

// The grid: a `pay_sort` entry's title, icon and tap; "301" is the GASH telecom group there;
// unknown codes get no title, and the wallet no icon and no action.
TEST(PayChannelCode, GridEntries)
{
    TestSupport::TestEnvironment environment;
    using Action = PayChannelCode::GridAction;
    struct Case {
        const char* code;
        const char* title;
        const char* icon;
        Action action;
        const char* currency;
    };
    // A currency is expected just where the tap opens the amount sheet; the wallet, the
    // sub-channel groups and the unknown code give an empty one. Code "7" has the icon
    // recharge_type_2 here but recharge_type_21 in the last-used table, so the two icon sets are
    // not interchangeable.
    const Case cases[] = {
        { "1", "钱包", "", Action::None, "" },
        { "2", "支付宝支付", "recharge_type_6", Action::AmountSheet, "cny" },
        { "5", "PayPal", "recharge_type_1", Action::AmountSheet, "usd" },
        { "7", "Razer Gold", "recharge_type_2", Action::SubChannelList, "" },
        { "51", "UniPin", "recharge_type_unipin", Action::AmountSheet, "cny" },
        { "301", "GASH电信支付", "recharge_type_4", Action::SubChannelList, "" },
        { "9", "", "", Action::None, "" },
    };
    for (auto& test : cases) {
        SCOPED_TRACE(test.code);
        EXPECT_EQ(PayChannelCode::gridTitle(test.code), test.title);
        EXPECT_EQ(PayChannelCode::gridIcon(test.code), test.icon);
        EXPECT_EQ(PayChannelCode::gridAction(test.code), test.action);
        EXPECT_EQ(PayChannelCode::sheetCurrency(test.code), test.currency);
    }
    // The same icons looked up by title instead of code. The wallet's title gives an empty name,
    // in line with gridIcon("1").
    EXPECT_EQ(PayChannelCode::gridIconForTitle("微信极速支付"), "recharge_type_5");
    EXPECT_EQ(PayChannelCode::gridIconForTitle("GASH电信支付"), "recharge_type_4");
    EXPECT_EQ(PayChannelCode::gridIconForTitle("钱包"), "");
    EXPECT_EQ(PayChannelCode::gridIconForTitle(""), "");

    // As a recommended card the wallet does have an icon, recharge_type_0, unlike in the grid. An
    // unknown code gives no card at all, so callers must test the result before using it.
    auto wallet = PayChannelCode::recommendedCard("1");
    ASSERT_TRUE(wallet);
    EXPECT_EQ(wallet->title, "钱包");
    EXPECT_EQ(wallet->icon, "recharge_type_0");
    EXPECT_FALSE(PayChannelCode::recommendedCard("9"));
}

// The sub-channel lists: each row's title and order fields, and no list for a code without one.
TEST(PayChannelCode, SubChannelLists)
{
    TestSupport::TestEnvironment environment;
    struct Row {
        const char* title;
        const char* paytype;
        const char* codeId;
        const char* currency;
    };
    struct Case {
        const char* code;
        const char* title;
        std::int32_t state;
        std::vector<Row> rows;
    };
    // Group "301" exists just as a list code: its rows order under paytype "6" with their own
    // sub-codes, so 台湾大哥大 is sent as 6/213, the pair the last-used lookup knows. Razer Gold's
    // first row alone names a currency, "MYR"; the others hold "0".
    const Case cases[] = {
        { "7", "Razer Gold", 12,
            { { "Razer Gold", "7", "0", "MYR" }, { "Razer Gold PIN", "7", "301", "0" }, { "Visa & Master", "7", "302", "0" } } },
        { "4", "MyCard", 13,
            { { "MyCard台湾信用卡 3D验证", "4", "28", "0" }, { "MyCard点数卡", "4", "1", "0" }, { "MyCard会员扣点", "4", "2", "0" },
                { "MyCard其他支付", "4", "0", "0" } } },
        { "6", "GASH", 14,
            { { "GASH台湾信用卡 3D验证", "6", "206", "0" }, { "GASH点数卡", "6", "201", "0" }, { "GASH钱包扣点", "6", "202", "0" },
                { "GASH其他支付", "6", "0", "0" } } },
        { "301", "GASH电信支付", 301,
            { { "中华电信", "6", "208", "0" }, { "台湾大哥大", "6", "213", "0" }, { "亚太电信", "6", "212", "0" },
                { "远传电信", "6", "211", "0" } } },
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.code);
        auto list = PayChannelCode::subChannelList(test.code);
        ASSERT_TRUE(list);
        EXPECT_EQ(list->title, test.title);
        EXPECT_EQ(list->state, test.state);
        // Must stop the test on a mismatch, since the loop below indexes both lists by the
        // expected size.
        ASSERT_EQ(list->rows.size(), test.rows.size());
        for (size_t i = 0; i < test.rows.size(); ++i) {
            EXPECT_EQ(list->rows[i].title, test.rows[i].title) << i;
            EXPECT_EQ(list->rows[i].paytype, test.rows[i].paytype) << i;
            EXPECT_EQ(list->rows[i].paytype_code_id, test.rows[i].codeId) << i;
            EXPECT_EQ(list->rows[i].currency_code, test.rows[i].currency) << i;
        }
    }
    // Code "2" opens the amount sheet directly, so it has no list.
    EXPECT_FALSE(PayChannelCode::subChannelList("2"));
}

// Titles follow the language in use: the traditional tables give traditional titles.
TEST(PayChannelCode, TitlesFollowTheLanguage)
{
    TestSupport::TestEnvironment environment;
    // Has to come before the lookups, which read the tables in use at the time of the call.
    LanguageManage::shared().setTraditionalChineseData();
    // Text 15 is the title of 6/213. Comparing the two lookups alone would also pass with the
    // simplified tables, so the next check rules out the simplified title.
    EXPECT_EQ(PayChannelCode::getPayTypeTitleName("6", "213"), PayChannelCode::payTypeText(15));
    EXPECT_NE(PayChannelCode::getPayTypeTitleName("6", "213"), "台湾大哥大");
    // A number without a text reads as empty.
    EXPECT_EQ(PayChannelCode::payTypeText(21), "");
}

}
