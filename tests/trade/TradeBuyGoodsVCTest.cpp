#include "kernel/models/GoodsModel.h"
#include "kernel/base/BaseNavVC.h"
#include "kernel/startup/AppDelegate.h"
#include "payment/PayDoVC.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/services/AlipayStandIn.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/IndexPath.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TableView.h"
#include "platform/ui/WebView.h"
#include "sandbox/Database.h"
#include "tests/support/DesktopShown.h"
#include "tests/support/RealFlow.h"
#include "tests/support/WebEngineDriver.h"
#include "tests/trade/TradePurchaseFixture.h"
#include "trade/TradeBuyGoodsSuccessVC.h"
#include "trade/TradeBuyGoodsVC.h"
#include "trade/TradeRuleView2.h"

#include <algorithm>
#include <vector>

namespace TradeTests {
namespace {

class TradeBuyGoodsVCTest : public TradePurchaseFixture {
protected:
    static std::string amount(const TradeBuyGoodsVC& page) { return TestSupport::Driver::textOf(*page.payNumLab()).utf8(); }
    // The row that holds the tick and the amount.
    static std::int64_t tickedRow(const TradeBuyGoodsVC& page)
    {
        auto holder = page.tickImg()->superview();
        return holder ? holder->tag() : -1;
    }
    void postPayResult(const std::string& result)
    {
        Fnd::NotificationCenter::defaultCenter().post("PayResult", nullptr, Fnd::Json::object({ { "result", result } }));
        settle();
    }
    // The attributed texts of the labels under `view`, in tree order.
    static std::vector<Gfx::AttributedText> attributedTexts(const UI::View& view)
    {
        std::vector<Gfx::AttributedText> texts;
        if (auto label = dynamic_cast<const UI::Label*>(&view); label && label->attributedText())
            texts.push_back(*label->attributedText());
        for (const auto& child : view.subviews()) {
            auto below = attributedTexts(*child);
            texts.insert(texts.end(), below.begin(), below.end());
        }
        return texts;
    }
    std::size_t successPages() const
    {
        std::size_t count = 0;
        for (const auto& screen : navigation->viewControllers())
            count += screen->isKindOfClassNamed(TradeBuyGoodsSuccessVC::staticClassName()) ? 1 : 0;
        return count;
    }
};

// The channel rows: the first is chosen with its amount converted at the shared rate; a tap
// moves tick and amount; the sheet channels start unconverted with no currency; a code outside
// the table keeps the old amount while the currency falls back to "CNY".
TEST_F(TradeBuyGoodsVCTest, ChannelRowsAndAmounts)
{
    auto page = openPurchase({ "4", "2" });
    ASSERT_EQ(page->payButtons().size(), 2u);
    EXPECT_EQ(page->payButtons()[1]->tag(), 8001);
    EXPECT_EQ(page->payButtons()[1]->frame().y(), 235);
    EXPECT_EQ(amount(*page), "-474 TWD");
    EXPECT_EQ(tickedRow(*page), 8000);
    ASSERT_TRUE(driver->tap(page->payButtons()[1]));
    EXPECT_EQ(amount(*page), "-100 CNY");
    EXPECT_EQ(tickedRow(*page), 8001);
    EXPECT_EQ(page->m_currency_code, "CNY");
    navigation->popViewController(false);
    settle();

    struct Case {
        std::vector<std::string> paySort;
        std::int32_t price;
        const char* first;
        const char* currency;
    };
    const Case cases[] = {
        { { "5" }, 100, "-16 USD", "USD" },
        { { "6" }, 1, "-5 TWD", "TWD" },
        { { "1" }, 100, "-100 金币", "金币" },
        { { "8" }, 99, "-99 CNY", "CNY" },
        { { "7" }, 100, "-100 ", "" },
        { { "51" }, 100, "-100 ", "" },
        { { "99" }, 100, "-100 CNY", "CNY" },
    };
    for (const auto& item : cases) {
        auto each = openPurchase(item.paySort, listing(710, item.price));
        EXPECT_EQ(amount(*each), item.first) << item.paySort[0];
        EXPECT_EQ(each->m_currency_code, item.currency) << item.paySort[0];
        navigation->popViewController(false);
        settle();
    }

    auto unknown = openPurchase({ "4", "99" });
    ASSERT_TRUE(driver->tap(unknown->payButtons()[1]));
    EXPECT_EQ(amount(*unknown), "-474 TWD");
    EXPECT_EQ(unknown->m_currency_code, "CNY");
    EXPECT_EQ(tickedRow(*unknown), 8001);
}

// Razer Gold: the row shows "MYR" and opens the sheet with its eight currencies (rows 51.25
// high); a choice shows the code alone and closes the sheet; the dimmed area closes it too.
// UniPin lists ten (rows 41). No other channel opens the sheet.
TEST_F(TradeBuyGoodsVCTest, CurrencySheet)
{
    auto page = openPurchase({ "7", "51" });
    EXPECT_TRUE(page->currencyCodeView()->isHidden());
    ASSERT_TRUE(driver->tap(page->payButtons()[0]));
    settle();
    EXPECT_EQ(amount(*page), "MYR");
    EXPECT_EQ(page->m_currency_code, "MYR");
    EXPECT_FALSE(page->currencyCodeView()->isHidden());
    auto& table = *page->payTypeTableView();
    EXPECT_EQ(page->numberOfRowsInSection(table, 0), 8);
    EXPECT_DOUBLE_EQ(*page->heightForRowAtIndexPath(table, { 0, 0 }), 51.25);
    EXPECT_TRUE(driver->viewWithText("SGD"));
    page->didSelectRowAtIndexPath(table, { 0, 1 });
    driver->advance(0.5);
    settle();
    EXPECT_EQ(amount(*page), "SGD");
    EXPECT_EQ(page->m_currency_code, "SGD");
    EXPECT_TRUE(page->currencyCodeView()->isHidden());

    ASSERT_TRUE(driver->tap(page->payButtons()[1]));
    settle();
    EXPECT_EQ(page->numberOfRowsInSection(table, 0), 10);
    EXPECT_DOUBLE_EQ(*page->heightForRowAtIndexPath(table, { 0, 0 }), 41);
    // The dimmed area above the panel.
    driver->tapAt({ 100, 50 });
    driver->advance(0.5);
    settle();
    EXPECT_TRUE(page->currencyCodeView()->isHidden());
    EXPECT_EQ(amount(*page), "MYR");

    // Only the sheet channels open it: any other code leaves it closed.
    for (const char* code : { "4", "5", "1", "99", "" }) {
        page->setCurrencyCode(code);
        EXPECT_TRUE(page->currencyCodeView()->isHidden()) << code;
    }
    page->setCurrencyCode("51");
    EXPECT_FALSE(page->currencyCodeView()->isHidden());
}

// The wallet row and an empty channel list: confirming sends nothing and shows nothing.
TEST_F(TradeBuyGoodsVCTest, WalletAndNoChannelSendNothing)
{
    for (const auto& paySort : { std::vector<std::string> { "1" }, std::vector<std::string> {} }) {
        auto page = openPurchase(paySort);
        ASSERT_TRUE(driver->tap(page->payButton()));
        settle();
        EXPECT_EQ(navigation->topViewController(), page);
        navigation->popViewController(false);
        settle();
    }
    EXPECT_TRUE(requests("trade_goods_order").empty());
    EXPECT_TRUE(toasts().empty());
    TestSupport::expectRealFlow(server);
}

// The rules overlay covers the navigation bar; "我已知晓" takes no touch until ticked, and
// unticking disables it again.
TEST_F(TradeBuyGoodsVCTest, RulesOverlayNeedsTheTick)
{
    auto page = openPurchase({ "4" }, nullptr, 1);
    auto rules = std::dynamic_pointer_cast<TradeRuleView2>(page->ruleView());
    ASSERT_TRUE(rules);
    EXPECT_EQ(rules->superview(), navigation->view());
    // At W 375 the rules picture is 335 x 553.42 and the panel 643.42 high.
    EXPECT_NEAR(rules->panel()->frame().height(), 643.42, 0.01);
    // Buttons ignore a second tap within 0.2 s: time moves between taps.
    const auto tapLater = [this](const std::shared_ptr<UI::View>& view) {
        driver->advance(0.3);
        return driver->tap(view);
    };
    tapLater(rules->knowBtn());
    settle();
    EXPECT_TRUE(rules->superview());
    EXPECT_FALSE(rules->knowBtn()->isUserInteractionEnabled());
    ASSERT_TRUE(tapLater(rules->tickBtn()));
    EXPECT_TRUE(rules->knowBtn()->isUserInteractionEnabled());
    ASSERT_TRUE(tapLater(rules->tickBtn()));
    EXPECT_FALSE(rules->knowBtn()->isUserInteractionEnabled());
    tapLater(rules->knowBtn());
    settle();
    EXPECT_TRUE(rules->superview());
    ASSERT_TRUE(tapLater(rules->tickBtn()));
    ASSERT_TRUE(tapLater(rules->knowBtn()));
    settle();
    EXPECT_FALSE(rules->superview());
}

// The purchase page in a desktop window, keyed and clicked.
class DesktopTradeBuyGoods : public TestSupport::DesktopShown<TradeBuyGoodsVCTest> {};

// While the rules overlay covers the navigation bar, Escape and Alt+Left go nowhere: the page
// stays under it and it stays up. Once its own button has closed it, Escape goes back.
TEST_F(DesktopTradeBuyGoods, EscapeLeavesThePageUnderTheRulesOverlay)
{
    auto page = openPurchase({ "4" }, nullptr, 1);
    auto rules = std::dynamic_pointer_cast<TradeRuleView2>(page->ruleView());
    ASSERT_TRUE(rules);
    ASSERT_EQ(rules->superview(), navigation->view());
    const auto depth = navigation->viewControllers().size();
    for (auto key : { TestSupport::DesktopKey::Escape, TestSupport::DesktopKey::AltLeft }) {
        press(key);
        EXPECT_EQ(navigation->topViewController(), page);
        EXPECT_EQ(navigation->viewControllers().size(), depth);
        EXPECT_EQ(rules->superview(), navigation->view());
    }

    // Buttons ignore a second tap within 0.2 s: time moves between clicks.
    driver->advance(0.3);
    click(rules->tickBtn());
    driver->advance(0.3);
    click(rules->knowBtn());
    ASSERT_FALSE(rules->superview()) << "its own button closes it";
    press(TestSupport::DesktopKey::Escape);
    EXPECT_NE(navigation->topViewController(), page);
    EXPECT_EQ(navigation->viewControllers().size(), depth - 1);
}

// The web cashier asks the amount the page showed: the listing's yuan in whole units of the
// channel's currency, rounded up, at the market's rates (TWD 0.21111, USD 7.1), which the
// sandbox converts with on its own.
TEST_F(TradeBuyGoodsVCTest, TheCashierAsksWhatThePageShowed)
{
    AppDelegate::shared().rate_USD_CNY = "7.1000";
    struct Case {
        const char* code;
        std::int32_t price;
        const char* shown;
    };
    const Case cases[] = { { "4", 100, "-474 TWD" }, { "6", 6, "-29 TWD" }, { "4", 99999, "-473682 TWD" }, { "5", 520, "-74 USD" },
        { "5", 71, "-10 USD" }, { "5", 72, "-11 USD" } };
    for (const auto& item : cases) {
        SCOPED_TRACE(std::string(item.code) + " " + std::to_string(item.price));
        server.withDatabase([&](Sandbox::Database& database) {
            database.run("UPDATE trade_goods SET goods_price = ? WHERE gid = 710", { static_cast<std::int64_t>(item.price) });
        });
        auto page = openPurchase({ item.code }, listing(710, item.price));
        EXPECT_EQ(amount(*page), item.shown);
        ASSERT_TRUE(driver->tap(page->payButton()));
        settle();
        auto cashier = std::dynamic_pointer_cast<PayDoVC>(navigation->topViewController());
        ASSERT_TRUE(cashier);
        ASSERT_TRUE(waitForCashierPage(*cashier, "收银台"));
        const std::string text = TestSupport::pageText(*cashier->webView());
        EXPECT_NE(text.find("支付金额：" + std::string(item.shown + 1)), std::string::npos) << text;
        navigation->popToRootViewController(false);
        settle();
    }
    TestSupport::expectRealFlow(server);
}

// demo002 buys demo001's listing 710 with MyCard: the rules overlay first, then "-474 TWD";
// confirm orders {gid, pay_type "4", currency_code "TWD"} and opens the untitled cashier, whose
// "确认支付" and "完成" sell the listing and push the success page once; a later
// "H5_TRADE_SUCCESS" pushes nothing; "返回" goes back to the root.
TEST_F(TradeBuyGoodsVCTest, BuysThroughTheWebCashier)
{
    auto page = openPurchase({ "4", "2" }, nullptr, 1);
    int bought = 0;
    page->buySuccess = [&bought] { ++bought; };
    auto rules = std::dynamic_pointer_cast<TradeRuleView2>(page->ruleView());
    ASSERT_TRUE(rules);
    ASSERT_TRUE(driver->tap(rules->tickBtn()));
    ASSERT_TRUE(driver->tap(rules->knowBtn()));
    settle();
    EXPECT_EQ(amount(*page), "-474 TWD");

    auto cashier = confirmMyCardOrderOf710(*page);
    ASSERT_TRUE(cashier);
    EXPECT_TRUE(cashier->titleString.isNil() || cashier->titleString.isEmpty());
    EXPECT_NE(cashier->webURL.utf8().find("/cashier/"), std::string::npos);
    EXPECT_EQ(goodsColumn(710, "status"), "4");

    ASSERT_TRUE(payOnCashier(*cashier));
    EXPECT_TRUE(std::dynamic_pointer_cast<TradeBuyGoodsSuccessVC>(navigation->topViewController()));
    EXPECT_EQ(bought, 1);
    EXPECT_EQ(successPages(), 1u);
    EXPECT_EQ(goodsColumn(710, "status"), "10");
    EXPECT_EQ(goodsColumn(710, "buyer_uid"), "10002");

    postPayResult("H5_TRADE_SUCCESS");
    EXPECT_EQ(successPages(), 1u);
    EXPECT_EQ(bought, 1);
    EXPECT_TRUE(requests("trade_pay_cancel").empty());

    auto success = std::dynamic_pointer_cast<TradeBuyGoodsSuccessVC>(navigation->topViewController());
    ASSERT_TRUE(success);
    // The guide is dark grey from its first character to its last.
    const auto texts = attributedTexts(*success->view());
    const auto guide = std::find_if(texts.begin(), texts.end(), [](const Gfx::AttributedText& text) {
        return text.string().find("小号") != std::string::npos;
    });
    ASSERT_NE(guide, texts.end());
    for (std::size_t i : { std::size_t { 0 }, guide->length() - 1 }) {
        EXPECT_EQ(guide->attributesAt(i).color, Gfx::Color::rgb(0x333333)) << i;
    }
    ASSERT_TRUE(driver->tap(success->backBtn()));
    settle();
    EXPECT_EQ(navigation->viewControllers().size(), 1u);
    TestSupport::expectRealFlow(server);
}

// "PayResult" reaches the page while the web cashier is open, after the buyer paid there: it
// settles the order with one success page; the cashier's own report that follows is ignored,
// and the cashier leaves the stack from under the success page.
TEST_F(TradeBuyGoodsVCTest, WebCashierOrderTakesThePayResultThatComesFirst)
{
    auto page = openPurchase({ "4" }, listing(770, 100));
    int bought = 0;
    page->buySuccess = [&bought] { ++bought; };
    ASSERT_TRUE(driver->tap(page->payButton()));
    settle();
    auto cashier = std::dynamic_pointer_cast<PayDoVC>(navigation->topViewController());
    ASSERT_TRUE(cashier);
    ASSERT_TRUE(waitForCashierPage(*cashier, "收银台"));
    ASSERT_TRUE(TestSupport::tapInPage(*cashier->webView(), "pay"));
    ASSERT_TRUE(waitForCashierPage(*cashier, "支付成功"));
    settle();
    EXPECT_EQ(goodsColumn(770, "status"), "10");

    postPayResult("H5_TRADE_SUCCESS");
    EXPECT_EQ(successPages(), 1u);
    EXPECT_EQ(bought, 1);
    EXPECT_EQ(toastCount("支付成功"), 1u);

    ASSERT_TRUE(tapDoneOnCashier(*cashier));
    driver->advance(1);
    settle();
    EXPECT_EQ(successPages(), 1u);
    EXPECT_EQ(bought, 1);
    EXPECT_TRUE(std::dynamic_pointer_cast<TradeBuyGoodsSuccessVC>(navigation->topViewController()));
    const auto& stack = navigation->viewControllers();
    EXPECT_EQ(std::find(stack.begin(), stack.end(), cashier), stack.end());
    postPayResult("H5_TRADE_FAIL");
    EXPECT_TRUE(requests("trade_pay_cancel").empty());
    EXPECT_EQ(successPages(), 1u);
    TestSupport::expectRealFlow(server);
}

// An Alipay order hears only its own completion: a "PayResult" while it pays changes nothing.
TEST_F(TradeBuyGoodsVCTest, AlipayOrderIgnoresPayResult)
{
    Svc::AlipayStandIn::shared().setOutcome(Svc::Outcome::success().later(5));
    auto page = openPurchase({ "2" }, listing(770, 100));
    ASSERT_TRUE(driver->tap(page->payButton()));
    settle();
    ASSERT_EQ(requests("trade_goods_order").size(), 1u);
    postPayResult("H5_TRADE_SUCCESS");
    EXPECT_EQ(successPages(), 0u);
    driver->advance(5);
    settle();
    EXPECT_EQ(successPages(), 1u);
    TestSupport::expectRealFlow(server);
}

// Another listing: "取消支付" shows "支付失败" once and cancels that order by its number; the
// listing is on sale again, and a late failure of nobody's order does nothing.
TEST_F(TradeBuyGoodsVCTest, CancelledPaymentReleasesTheListing)
{
    auto page = openPurchase({ "4" }, listing(770, 100));
    ASSERT_TRUE(driver->tap(page->payButton()));
    settle();
    auto cashier = std::dynamic_pointer_cast<PayDoVC>(navigation->topViewController());
    ASSERT_TRUE(cashier);
    const std::string orderid = page->out_trade_no.utf8();
    EXPECT_FALSE(orderid.empty());
    EXPECT_EQ(goodsColumn(770, "status"), "4");

    ASSERT_TRUE(waitForCashierPage(*cashier, "收银台"));
    ASSERT_TRUE(TestSupport::tapInPage(*cashier->webView(), "cancel"));
    ASSERT_TRUE(TestSupport::waitUntil([&] { return navigation->topViewController() == page; }));
    settle();
    EXPECT_EQ(toastCount("支付失败"), 1u);
    auto cancels = requests("trade_pay_cancel");
    ASSERT_EQ(cancels.size(), 1u);
    EXPECT_EQ(cancels[0].decoded->value("orderid"), orderid);
    EXPECT_EQ(goodsColumn(770, "status"), "3");
    EXPECT_EQ(navigation->topViewController(), page);

    postPayResult("H5_TRADE_FAIL");
    EXPECT_EQ(requests("trade_pay_cancel").size(), 1u);
    EXPECT_EQ(successPages(), 0u);
    TestSupport::expectRealFlow(server);
}

// The cashier app's return address: "0" after "=" of the second "&" part is paid (once); a
// failing number cancels the order the app was paying.
TEST_F(TradeBuyGoodsVCTest, CashierAppResults)
{
    auto page = openPurchase({ "3" }, listing(770, 100));
    ASSERT_TRUE(driver->tap(page->payButton()));
    settle();
    ASSERT_EQ(requests("trade_goods_order").size(), 1u);
    // The plug-in question stands for an app that is not installed.
    if (auto presented = navigation->presentedViewController()) {
        presented->dismissViewController(false);
        settle();
    }
    const std::string orderid = page->out_trade_no.utf8();
    postPayResult("vrelgame1://pay?a=1&code=7");
    auto cancels = requests("trade_pay_cancel");
    ASSERT_EQ(cancels.size(), 1u);
    EXPECT_EQ(cancels[0].decoded->value("orderid"), orderid);
    EXPECT_EQ(toastCount("支付失败"), 2u);
    EXPECT_EQ(goodsColumn(770, "status"), "3");

    driver->advance(0.3);
    ASSERT_TRUE(driver->tap(page->payButton()));
    settle();
    if (auto presented = navigation->presentedViewController()) {
        presented->dismissViewController(false);
        settle();
    }
    postPayResult("vrelgame1://pay?a=1&code=0");
    EXPECT_EQ(successPages(), 1u);
    postPayResult("vrelgame1://pay?a=1&code=0");
    EXPECT_EQ(successPages(), 1u);
    EXPECT_EQ(requests("trade_pay_cancel").size(), 1u);
    TestSupport::expectRealFlow(server);
}


// The price: its "￥" small and the figures large, all red. The notes: grey, the last one's
// "不支持退货" red.
TEST_F(TradeBuyGoodsVCTest, PriceAndNotesAreStyledByRange)
{
    auto page = openPurchase({ "4" }, listing(710, 1234));
    const auto texts = attributedTexts(*page->view());
    auto starting = [&](const std::string& head) -> const Gfx::AttributedText* {
        for (const auto& text : texts)
            if (text.string().rfind(head, 0) == 0)
                return &text;
        return nullptr;
    };
    const Gfx::Color red = Gfx::Color::rgb(0xFF0000);
    const Gfx::Color grey = Gfx::Color::rgb(0x999999);

    const auto* price = starting("￥");
    ASSERT_TRUE(price);
    ASSERT_EQ(price->string(), "￥1234");
    EXPECT_EQ(price->attributesAt(0).font.value_or(Gfx::Font {}).size, 10);
    for (std::size_t i = 0; i < price->length(); ++i) {
        EXPECT_EQ(price->attributesAt(i).color, red) << i;
        if (i > 0) {
            EXPECT_EQ(price->attributesAt(i).font.value_or(Gfx::Font {}).size, 16) << i;
        }
    }

    struct Note {
        const char* head;
        std::size_t firstRed; // 0: none
    };
    const Note notes[] = { { "1.", 0 }, { "2.", 0 }, { "3.", 0 }, { "4.", 5 } };
    for (const auto& note : notes) {
        const auto* text = starting(note.head);
        ASSERT_TRUE(text) << note.head;
        for (std::size_t i = 0; i < text->length(); ++i) {
            const bool isRed = note.firstRed && i >= note.firstRed && i < note.firstRed + 5;
            EXPECT_EQ(text->attributesAt(i).color, isRed ? red : grey) << note.head << " at " << i;
        }
    }
}

}
}
