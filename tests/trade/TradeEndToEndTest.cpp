#include "account/VerifyRealNameVC.h"
#include "kernel/models/GoodsModel.h"
#include "kernel/base/BaseNavVC.h"
#include "kernel/startup/AppDelegate.h"
#include "kernel/util/ToolClass.h"
#include "payment/PayDoVC.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/IndexPath.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TableView.h"
#include "platform/ui/WebView.h"
#include "tests/support/RealFlow.h"
#include "tests/trade/TradePurchaseFixture.h"
#include "trade/TradeBuyGoodsSuccessVC.h"
#include "trade/TradeBuyGoodsVC.h"
#include "trade/TradeGoodsDetailVC.h"
#include "trade/TradeRuleView2.h"
#include "trade/TradeSearchVC.h"
#include "trade/TradeVC.h"

#include <algorithm>

namespace TradeTests {
namespace {

class TradeEndToEndTest : public TradePurchaseFixture {
protected:
    void tapText(std::string_view text)
    {
        driver->advance(0.3);
        ASSERT_TRUE(driver->tapText(text)) << text;
        settle();
    }
};

// demo002 (real name on record, the device's re-verification done) finds demo001's listing 710
// in the market, opens its detail and buys it with MyCard through the rules overlay and the
// sandbox's cashier; the success page goes back to the market, and the listing's detail then
// shows the purchase with its second password.
TEST_F(TradeEndToEndTest, FromTheMarketThroughTheCashierToTheBoughtListing)
{
    AppDelegate::shared().is_cn_ip = "1";
    Fnd::UserDefaults::standard().setString(VerifyRealNameVC::tradeVerifyDefaultsKey, "1");
    auto market = TradeVC::make();
    push(market);
    settle();
    // The market's payment settings give the purchase page its channels and rates.
    ASSERT_FALSE(AppDelegate::shared().tradePaySort.isMissing());
    // The listing is on the market's second page.
    market->loadNextPage();
    settle();
    const auto found = std::find_if(market->goodsAry.begin(), market->goodsAry.end(), [](const auto& goods) { return goods->gid == 710; });
    ASSERT_NE(found, market->goodsAry.end());
    market->didSelectRowAtIndexPath(*market->tradeTable, UI::IndexPath::forRow(static_cast<std::int64_t>(found - market->goodsAry.begin()), 0));
    settle();
    auto detail = std::dynamic_pointer_cast<TradeGoodsDetailVC>(navigation->topViewController());
    ASSERT_TRUE(detail);
    ASSERT_EQ(detail->gid, 710);

    tapText("确认购买");
    driver->advance(0.5);
    auto buy = std::dynamic_pointer_cast<TradeBuyGoodsVC>(navigation->topViewController());
    ASSERT_TRUE(buy);
    auto rules = std::dynamic_pointer_cast<TradeRuleView2>(buy->ruleView());
    ASSERT_TRUE(rules);
    ASSERT_TRUE(driver->tap(rules->tickBtn()));
    ASSERT_TRUE(driver->tap(rules->knowBtn()));
    settle();
    auto cashier = confirmMyCardOrderOf710(*buy);
    ASSERT_TRUE(cashier);
    ASSERT_TRUE(payOnCashier(*cashier));
    auto success = std::dynamic_pointer_cast<TradeBuyGoodsSuccessVC>(navigation->topViewController());
    ASSERT_TRUE(success);
    EXPECT_EQ(goodsColumn(710, "status"), "10");

    // A late result of the same payment pushes nothing more.
    Fnd::NotificationCenter::defaultCenter().post("PayResult", nullptr, Fnd::Json::object({ { "result", "H5_TRADE_SUCCESS" } }));
    settle();
    EXPECT_EQ(navigation->topViewController(), success);

    auto bought = TradeGoodsDetailVC::make();
    bought->gid = 710;
    push(bought);
    settle();
    ASSERT_TRUE(bought->goodsModel);
    EXPECT_EQ(bought->goodsModel->goods_status, GoodsModel::Bought);
    EXPECT_TRUE(driver->viewWithText("已购买"));
    EXPECT_TRUE(driver->viewWithText("如何使用"));
    EXPECT_TRUE(driver->viewWithText("二级密码：sx2026"));
    TestSupport::expectRealFlow(server);
}

// The game picked in trade search comes back to the market: its name in the pill in 0x3478F6,
// and page 1 of that game's listings only.
TEST_F(TradeEndToEndTest, AGamePickedInSearchFiltersTheMarket)
{
    auto market = TradeVC::make();
    push(market);
    settle();
    market->to_search();
    settle();
    auto search = std::dynamic_pointer_cast<TradeSearchVC>(navigation->topViewController());
    ASSERT_TRUE(search);
    ASSERT_TRUE(search->chooseGameClick);
    server.clearRequests();
    search->chooseGameClick(Fnd::Str("龙渊剑歌"), Fnd::Str("102"));
    navigation->popViewController(false);
    settle();
    EXPECT_EQ(market->screenLab->text(), "龙渊剑歌");
    EXPECT_EQ(market->screenLab->textColor(), ToolClass::colorWithHex(0x3478F6));
    auto lists = requests("trade_goods_list_v2");
    ASSERT_FALSE(lists.empty());
    EXPECT_EQ(lists.back().decoded->value("gameid"), "102");
    EXPECT_EQ(lists.back().decoded->value("page"), "1");
    ASSERT_EQ(market->goodsAry.size(), 5u);
    for (const auto& goods : market->goodsAry)
        EXPECT_EQ(goods->gameid, "102");
    TestSupport::expectRealFlow(server);
}

}
}
