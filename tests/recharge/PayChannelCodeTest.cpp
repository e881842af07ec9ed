/*
 * Pins the tables that turn payment codes into titles, icons, grid actions and sub-channel rows.
 * The tests take one lookup at a time: last-used entries by code and sub-code, grid entries by
 * code alone, then the lists that open behind some grid codes. The same text can mean different
 * things in each, as "301" is a sub-code of "7" in the first and a grid code of its own in the
 * second. The last test switches the language, which the titles depend on.
 */
#include "kernel/texts/LanguageManage.h"
#include "screenparts/payment/PayChannelCode.h"
#include "tests/support/TestEnvironment.h"

#include <gtest/gtest.h>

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
    // "6" with "213" matches an exact row, while "6" with an empty sub-code falls to that code's
    // catch-all, GASH其他支付. An unknown code such as "99" gives the same title and icon as "5", so
    // the result alone cannot tell the two apart. Icon names carry ".png" here, unlike those of
    // the grid.
    const Case cases[] = {
        { "4", "99", "MyCard", "recharge_type_35.png" },
        { "4", "28", "MyCard台湾信用卡 3D验证", "recharge_type_31.png" },
        { "4", "6", "MyCard电子钱包", "recharge_type_34.png" },
        { "7", "301", "Razer Gold PIN", "recharge_type_22.png" },
        { "7", "302", "Visa & Master", "recharge_type_23.png" },
        { "7", "0", "Razer Gold", "recharge_type_21.png" },
        { "6", "213", "台湾大哥大", "recharge_type_4.png" },
        { "6", "201", "GASH点数卡", "recharge_type_42.png" },
        { "6", "", "GASH其他支付", "recharge_type_4.png" },
        { "5", "7", "PayPal", "recharge_type_1.png" },
        { "2", "0", "支付宝支付", "recharge_type_6.png" },
        { "8", "0", "微信极速支付", "recharge_type_5.png" },
        { "51", "0", "UniPin", "recharge_type_unipin.png" },
        { "26", "0", "银联支付", "recharge_type_8.png" },
        // Codes compare as exact text.
        { "07", "301", "PayPal", "recharge_type_1.png" },
        { "99", "1", "PayPal", "recharge_type_1.png" },
        { "", "", "PayPal", "recharge_type_1.png" },
    };
    for (auto& test : cases) {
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
    // A currency is expected only where the action is AmountSheet; the other entries give empty
    // text. Icons are not shared with the last-used table: "7" is recharge_type_2 here but
    // recharge_type_21.png there.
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
    // Here the title itself is the key, so changing a title's wording also breaks its icon lookup.
    // GASH电信支付 must give the icon that code "301" gives.
    EXPECT_EQ(PayChannelCode::gridIconForTitle("微信极速支付"), "recharge_type_5");
    EXPECT_EQ(PayChannelCode::gridIconForTitle("GASH电信支付"), "recharge_type_4");
    EXPECT_EQ(PayChannelCode::gridIconForTitle("钱包"), "");
    EXPECT_EQ(PayChannelCode::gridIconForTitle(""), "");

    // The recommended card has an icon for the wallet although gridIcon("1") is empty. An unknown
    // code gives no card, so callers must test the result before using it.
    auto wallet = PayChannelCode::recommendedCard("1");
    ASSERT_TRUE(wallet);
    EXPECT_EQ(wallet->title, "钱包");
    EXPECT_EQ(wallet->icon, "recharge_type_0");
    EXPECT_FALSE(PayChannelCode::recommendedCard("9"));
}

// The sub-channel lists: each row's order fields, and no list for a code without one.
TEST(PayChannelCode, SubChannelLists)
{
    TestSupport::TestEnvironment environment;
    auto razer = PayChannelCode::subChannelList("7");
    ASSERT_TRUE(razer);
    EXPECT_EQ(razer->state, 12);
    // Rows are checked by position, so this stops the test before a short list is indexed out of
    // range.
    ASSERT_EQ(razer->rows.size(), 3u);
    EXPECT_EQ(razer->rows[0].currency_code, "MYR");
    EXPECT_EQ(razer->rows[1].title, "Razer Gold PIN");
    EXPECT_EQ(razer->rows[1].paytype_code_id, "301");

    auto telecoms = PayChannelCode::subChannelList("301");
    ASSERT_TRUE(telecoms);
    EXPECT_EQ(telecoms->title, "GASH电信支付");
    ASSERT_EQ(telecoms->rows.size(), 4u);
    EXPECT_EQ(telecoms->rows[1].title, "台湾大哥大");
    // The list is opened with "301", but its rows carry the order's own codes: "6" with "213" is
    // the pair that the last-used lookup also titles 台湾大哥大.
    EXPECT_EQ(telecoms->rows[1].paytype, "6");
    EXPECT_EQ(telecoms->rows[1].paytype_code_id, "213");

    auto myCard = PayChannelCode::subChannelList("4");
    ASSERT_TRUE(myCard);
    EXPECT_EQ(myCard->rows[3].title, "MyCard其他支付");
    // The catch-all row carries the text "0", not an empty sub-code.
    EXPECT_EQ(myCard->rows[3].paytype_code_id, "0");
    // Code "2" goes from the grid straight to the amount sheet, so it has no list.
    EXPECT_FALSE(PayChannelCode::subChannelList("2"));
}

// Titles follow the language in use: the traditional tables give traditional titles.
TEST(PayChannelCode, TitlesFollowTheLanguage)
{
    TestSupport::TestEnvironment environment;
    LanguageManage::shared().setTraditionalChineseData();
    EXPECT_EQ(PayChannelCode::getPayTypeTitleName("6", "213"), PayChannelCode::payTypeText(15));
    // The check above would also pass if both sides had stayed simplified; this one proves that
    // the language switch changed the title.
    EXPECT_NE(PayChannelCode::getPayTypeTitleName("6", "213"), "台湾大哥大");
    EXPECT_EQ(PayChannelCode::payTypeText(21), "");
}

}
