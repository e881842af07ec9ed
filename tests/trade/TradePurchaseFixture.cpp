/*
 * Gives the purchase tests a logged-in buyer and the steps that lead from the purchase page to the
 * cashier and back. A full run is openPurchase, then confirmMyCardOrderOf710, whose result goes to
 * payOnCashier. The cashier is a web page, so its steps poll until a condition holds and return
 * false on failure, while the app's own pages are driven by taps and settle().
 */
#include "tests/trade/TradePurchaseFixture.h"

#include "kernel/models/GoodsModel.h"
#include "kernel/base/BaseNavVC.h"
#include "kernel/startup/AppDelegate.h"
#include "payment/PayDoVC.h"
#include "platform/foundation/UserDefaults.h"
#include "sandbox/Database.h"
#include "platform/ui/Button.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/WebView.h"
#include "tests/support/WebEngineDriver.h"
#include "trade/TradeBuyGoodsVC.h"

#include <algorithm>

namespace TradeTests {

TradePurchaseFixture::TradePurchaseFixture()
{
    TestSupport::useWebEngine(environment.env());
    logIn("demo002", "demo456");
    Fnd::UserDefaults::standard().setString("isShowTradeVerifyRealName", Fnd::Str("1"));
    // These tests open the purchase page without passing through the market page, so the exchange
    // rates are set by hand.
    AppDelegate::shared().rate_TWD_CNY = "0.21111";
    AppDelegate::shared().rate_USD_CNY = "6.53068";
}

std::shared_ptr<GoodsModel> TradePurchaseFixture::listing(std::int32_t gid, std::int32_t price, const std::string& gameid)
{
    auto goods = GoodsModel::make();
    goods->gid = gid;
    goods->goods_price = price;
    goods->gameid = Fnd::Str(gameid);
    goods->gamename = Fnd::Str("星河战纪");
    goods->goods_title = Fnd::Str("星河战纪 满V战舰号 送坐骑");
    return goods;
}

std::shared_ptr<TradeBuyGoodsVC> TradePurchaseFixture::openPurchase(
    const std::vector<std::string>& paySort, std::shared_ptr<GoodsModel> goods, int showAlert)
{
    Fnd::Json list = Fnd::Json::array();
    for (const auto& code : paySort)
        list.pushBack(Fnd::Json(Fnd::Str(code)));
    // The channel list is app-wide state, so it is replaced before the page is made, and each call
    // overrides the one before.
    AppDelegate::shared().tradePaySort = list;
    auto page = TradeBuyGoodsVC::make();
    // The default is the listing that confirmMyCardOrderOf710 expects.
    page->goodsModel = goods ? goods : listing(710, 100);
    page->pic = Fnd::Str("");
    page->is_showAlert = showAlert;
    push(page);
    return page;
}

std::shared_ptr<PayDoVC> TradePurchaseFixture::confirmMyCardOrderOf710(TradeBuyGoodsVC& page)
{
    EXPECT_TRUE(driver->tap(page.payButton()));
    settle();
    auto orders = requests("trade_goods_order");
    EXPECT_EQ(orders.size(), 1u);
    // EXPECT_EQ does not end the function, so this return keeps orders[0] from being read in an
    // empty list. Earlier orders still on record count too and also lead here.
    if (orders.size() != 1)
        return nullptr;
    EXPECT_EQ(orders[0].decoded->value("gid"), "710");
    EXPECT_EQ(orders[0].decoded->value("pay_type"), "4");
    EXPECT_EQ(orders[0].decoded->value("currency_code"), "TWD");
    return std::dynamic_pointer_cast<PayDoVC>(navigation->topViewController());
}

bool TradePurchaseFixture::waitForCashierPage(PayDoVC& cashier, const std::string& title)
{
    auto& web = *cashier.webView();
    // Both conditions are needed: a title alone could still belong to the page being left.
    return TestSupport::waitUntil([&] { return !web.isNavigating() && web.title().utf8() == title; });
}

bool TradePurchaseFixture::payOnCashier(PayDoVC& cashier)
{
    if (!waitForCashierPage(cashier, "收银台") || !TestSupport::tapInPage(*cashier.webView(), "pay")
        || !waitForCashierPage(cashier, "支付成功"))
        return false;
    if (!tapDoneOnCashier(cashier))
        return false;
    driver->advance(1);
    settle();
    return true;
}

bool TradePurchaseFixture::tapDoneOnCashier(PayDoVC& cashier)
{
    // The cashier leaves the stack once its result is taken.
    if (!TestSupport::tapInPage(*cashier.webView(), "done"))
        return false;
    // The stack is read afresh on each poll and the cashier is found by address. The caller must
    // hold its own pointer to the cashier, as the stack gives up its share.
    bool left = TestSupport::waitUntil([&] {
        const auto& stack = navigation->viewControllers();
        return std::none_of(stack.begin(), stack.end(), [&](const auto& screen) { return screen.get() == &cashier; });
    });
    settle();
    return left;
}

std::string TradePurchaseFixture::goodsColumn(int gid, const std::string& column)
{
    std::string value;
    server.withDatabase([&](Sandbox::Database& database) {
        // A placeholder can bind a value but not a column name, so the column is joined into the
        // text. The alias v gives the result one fixed name. A missing listing yields an empty
        // string.
        auto rows = database.query("SELECT " + column + " AS v FROM trade_goods WHERE gid = ?", { std::int64_t { gid } });
        value = rows.empty() ? std::string() : Sandbox::Database::text(rows.front(), "v");
    });
    return value;
}

std::size_t TradePurchaseFixture::toastCount(const std::string& text) const
{
    auto shown = toasts();
    return static_cast<std::size_t>(std::count(shown.begin(), shown.end(), text));
}

}
