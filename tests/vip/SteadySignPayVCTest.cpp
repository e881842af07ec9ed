#include "kernel/startup/AppDelegate.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableView.h"
#include "platform/ui/View.h"
#include "tests/vip/EditionFixture.h"
#include "vip/SteadySignPayVC.h"

namespace EditionTests {
namespace {

using SteadySignPayVCTest = EditionFixture;

// The first channel decides the currency and the first row's amount; the default rates turn
// 15 yuan into 3 USD, 10 MYR and 71 TWD.
TEST_F(SteadySignPayVCTest, FirstChannelSetsCurrencyAndAmountAtTheDefaultRates)
{
    struct Case {
        std::string code;
        std::string currency;
        std::string name;
        std::string amount;
    };
    const Case cases[] = {
        { "5", "USD", "PayPal", "-3 USD" },
        { "7", "MYR", "Razer Gold", "-10 MYR" },
        { "51", "MYR", "UniPin", "-10 MYR" },
        { "4", "TWD", "mycard支付", "-71 TWD" },
        { "6", "TWD", "GASH", "-71 TWD" },
        { "2", "CNY", "支付宝支付", "-15 CNY" },
        { "8", "CNY", "微信极速支付", "-15 CNY" },
        { "1", "金币", "钱包", "-15 CNY" },
        { "99", "MYR", "", "" }, // outside the table: the "other" row
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.code);
        auto pay = openPayPage("15", { test.code });
        EXPECT_EQ(pay->currencyCode(), test.currency);
        EXPECT_EQ(pay->payLab(0)->text().utf8(), test.name);
        EXPECT_EQ(pay->payNumber(0)->text().utf8(), test.amount);
        EXPECT_TRUE(driver->isVisible(*pay->payBtn(0)));
        EXPECT_FALSE(driver->isVisible(*pay->payBtn(1)));
        EXPECT_DOUBLE_EQ(pay->tipView()->frame().minY(), pay->payBtn(0)->frame().maxY()) << "the notice sits under the one row";
        EXPECT_TRUE(pay->currencyCodeView()->isHidden()) << "the sheet opens only on a tap";
    }
}

// Razer Gold and UniPin open the currency sheet on a tap; a chosen currency converts the price
// (15 / 0.00028 rounded up for VND); closing without a choice keeps MYR; a second tap on the
// row falls back to MYR and opens the sheet again.
TEST_F(SteadySignPayVCTest, CurrencySheetConvertsTheChosenCurrency)
{
    auto pay = openPayPage("15", { "2", "51", "7" });
    EXPECT_EQ(pay->currencyCode(), "CNY");
    ASSERT_TRUE(driver->tap(pay->payBtn(1)));
    settle();
    EXPECT_FALSE(pay->currencyCodeView()->isHidden());
    EXPECT_DOUBLE_EQ(pay->selectCurrencyBackgroundView()->frame().height(), 520);
    EXPECT_EQ(pay->payTypeTableView()->numberOfRowsInSection(0), 10);
    EXPECT_EQ(pay->payNumber(1)->text().utf8(), "-10 MYR");
    EXPECT_TRUE(driver->isVisible(*pay->payNumber(1)));
    EXPECT_FALSE(driver->isVisible(*pay->payNumber(0)));

    ASSERT_TRUE(driver->tapText("VND"));
    driver->advance(0.3);
    settle();
    EXPECT_EQ(pay->currencyCode(), "VND");
    EXPECT_EQ(pay->payNumber(1)->text().utf8(), "-53572 VND");
    EXPECT_TRUE(pay->currencyCodeView()->isHidden());

    ASSERT_TRUE(driver->tap(pay->payBtn(1)));
    settle();
    EXPECT_EQ(pay->currencyCode(), "MYR");
    EXPECT_FALSE(pay->currencyCodeView()->isHidden());
    pay->currencyCodeCloseClick();
    driver->advance(0.3);
    settle();
    EXPECT_TRUE(pay->currencyCodeView()->isHidden());
    EXPECT_EQ(pay->currencyCode(), "MYR");

    ASSERT_TRUE(driver->tap(pay->payBtn(2)));
    settle();
    EXPECT_EQ(pay->payTypeTableView()->numberOfRowsInSection(0), 8) << "Razer Gold's list";
}

// Bad channel lists and rates: more than eight channels show eight rows, an empty list shows
// none and leaves the confirm inert, a rate that is not a positive number gives no amount.
TEST_F(SteadySignPayVCTest, BadChannelListsAndRates)
{
    auto many = openPayPage("15", { "2", "3", "8", "1", "5", "4", "6", "7", "51" });
    for (int i = 0; i < SteadySignPayVC::rowCount; ++i)
        EXPECT_TRUE(driver->isVisible(*many->payBtn(i))) << i;
    EXPECT_DOUBLE_EQ(many->tipView()->frame().minY(), many->payBtn(7)->frame().maxY());
    EXPECT_EQ(many->payLab(7)->text().utf8(), "Razer Gold");

    auto empty = openPayPage("", {});
    for (int i = 0; i < SteadySignPayVC::rowCount; ++i)
        EXPECT_FALSE(driver->isVisible(*empty->payBtn(i))) << i;
    EXPECT_DOUBLE_EQ(empty->tipView()->frame().minY(), empty->payBtn(7)->frame().maxY());
    empty->toPay();
    empty->choseType(SteadySignPayVC::firstRowTag);
    settle();
    EXPECT_FALSE(empty->isOrdering());
    EXPECT_TRUE(requests("ios_purchase").empty());

    auto& app = AppDelegate::shared();
    for (const char* rate : { "0", "-2", "abc", "" }) {
        SCOPED_TRACE(rate);
        app.rate_USD_CNY = rate;
        app.rate_CNY_TWD = rate;
        EXPECT_FALSE(SteadySignPayVC::convertedAmount("15", "USD"));
        auto pay = openPayPage("15", { "5", "4" });
        EXPECT_EQ(pay->payNumber(0)->text().utf8(), "");
        pay->choseType(SteadySignPayVC::firstRowTag + 1);
        EXPECT_EQ(pay->payNumber(1)->text().utf8(), "");
    }
}

// Every "PayResult" while the page lives is reported; the web cashier's result through the
// 3-second delayed toast ("2" reports nothing).
TEST_F(SteadySignPayVCTest, PayResultsAndWebCashierResults)
{
    auto pay = openPayPage("15", { "2" });
    struct Case {
        Fnd::Json result;
        const char* toast;
    };
    const Case results[] = {
        { Fnd::Json("H5_TRADE_SUCCESS"), "支付成功" },
        { Fnd::Json("H5_TRADE_FAIL"), "支付失败" },
        { Fnd::Json("a=1&b=0"), "支付成功" },
        { Fnd::Json("b=0"), "支付成功" },
        { Fnd::Json("a=1&b=2"), "支付失败" },
        { Fnd::Json(""), "支付失败" },
        { Fnd::Json("(null)"), "支付失败" },
        { Fnd::Json::missing(), "支付失败" },
    };
    for (const auto& test : results) {
        SCOPED_TRACE(test.result.dump());
        clearToasts();
        Fnd::Json info = Fnd::Json::object();
        if (!test.result.isMissing())
            info.set("result", test.result);
        Fnd::NotificationCenter::defaultCenter().post("PayResult", nullptr, info);
        EXPECT_EQ(toasts(), (std::vector<std::string> { test.toast }));
    }

    struct DataCase {
        const char* state;
        std::vector<std::string> toasts;
    };
    const DataCase data[] = {
        { "1", { "支付成功" } },
        { "2", {} },
        { "675545345", { "支付失败" } },
        { "0", { "支付失败" } },
    };
    for (const auto& test : data) {
        SCOPED_TRACE(test.state);
        clearToasts();
        pay->payData(Fnd::Json::object({ { "state", test.state } }));
        EXPECT_EQ(toasts(), test.toasts);
        driver->advance(2.9);
        EXPECT_EQ(toasts(), test.toasts) << "the delayed toast stays for its 3 seconds";
    }
}

}
}
