#include "kernel/models/GoodsModel.h"
#include "kernel/base/BaseNavVC.h"
#include "gamedetail/ZKGameDetailVC.h"
#include "kernel/startup/AppDelegate.h"
#include "kernel/startup/TempData.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/IndexPath.h"
#include "platform/ui/Label.h"
#include "platform/ui/RefreshComponent.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TableView.h"
#include "platform/ui/Window.h"
#include "sandbox/DecodedRequest.h"
#include "sandbox/HandlerRegistry.h"
#include "sandbox/Reply.h"
#include "tests/payment/LedgerFixture.h"
#include "tests/support/Driver.h"
#include "tests/support/RealFlow.h"
#include "tests/support/RealWait.h"
#include "tests/support/ReplyKind.h"
#include "screenparts/lists/TradeCell.h"
#include "trade/TradeGoodsDetailVC.h"
#include "trade/TradeHotVC.h"
#include "trade/TradeSellAccountVC.h"
#include "trade/TradeStateVC.h"
#include "gamedetail/TradeTableView.h"
#include "trade/TradeVC.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

class TradeMarketTest : public LedgerTests::LedgerFixture {
protected:
    std::shared_ptr<TradeVC> openMarket()
    {
        auto market = TradeVC::make();
        push(market);
        return market;
    }

    // The list requests since the last clear, as "page/r_time/orderby/scene".
    std::vector<std::string> listRequests() const
    {
        std::vector<std::string> out;
        for (const auto& request : requests("trade_goods_list_v2"))
            out.push_back(request.decoded->value("page") + "/" + request.decoded->value("r_time") + "/"
                + request.decoded->value("orderby") + "/" + request.decoded->value("scene"));
        return out;
    }
};

// Page 2 carries the first page's "msg"; a refused page 2 is asked for again by the next pull,
// and the rows of the first page stay meanwhile. The payment settings arrive with the page.
TEST_F(TradeMarketTest, LaterPagesCarryTheFirstPagesTime)
{
    auto market = openMarket();
    ASSERT_EQ(market->goodsAry.size(), 12u);
    EXPECT_FALSE(market->recommend_list.empty());
    EXPECT_EQ(AppDelegate::shared().tradePaySort.dump(), R"(["4","2","3","7","51","8"])");
    EXPECT_EQ(AppDelegate::shared().rate_TWD_CNY, "0.21111");
    const std::string moment = market->getTime().utf8();
    EXPECT_NE(moment, "0");
    EXPECT_EQ(listRequests(), (std::vector<std::string> { "1/0//normal" }));

    auto original = *server.handlers().find("trade_goods_list_v2");
    int refusals = 1;
    server.handlers().add("trade_goods_list_v2", [original, &refusals](Sandbox::HandlerContext& context) {
        if (context.request.value("page") == "2" && refusals-- > 0)
            return Sandbox::Reply::error("稍后再试");
        return original(context);
    });
    server.clearRequests();
    market->loadNextPage();
    settle();
    EXPECT_EQ(market->goodsAry.size(), 12u);
    market->loadNextPage();
    settle();
    EXPECT_EQ(listRequests(), (std::vector<std::string> { "2/" + moment + "//normal", "2/" + moment + "//normal" }));
    EXPECT_EQ(market->goodsAry.size(), 21u);
    server.handlers().add("trade_goods_list_v2", original);
    TestSupport::expectRealFlow(server);
}

// The price button steps up, down and back, each with page 1 and r_time "0"; a second tap
// within a second sends nothing.
// The first page: an empty list without the empty picture until the reply; a good page fills it;
// a failed or refused reload keeps it; a short page shows its rows; a page without a list shows
// the empty picture and no load-more control.
TEST_F(TradeMarketTest, FirstPageBeforeAndAfterGoodFailedRefusedShortAndEmptyReplies)
{
    TestSupport::putReply(server, "trade_goods_list_v2", TestSupport::ReplyKind::Held);
    auto market = TradeVC::make();
    navigation->pushViewController(market, false);
    ASSERT_TRUE(server.waitForHeld(1, TestSupport::realWaitDuration()));
    auto rows = [&] { return market->numberOfRowsInSection(*market->tradeTable, 0); };
    EXPECT_EQ(rows(), 0);
    EXPECT_EQ(market->tradeTable->tableFooterView(), nullptr);
    server.releaseHeld();
    settle();
    EXPECT_EQ(rows(), 12);
    EXPECT_EQ(market->tradeTable->tableFooterView(), nullptr);
    EXPECT_FALSE(market->tradeTable->refreshFooter()->isHidden());

    TestSupport::putReply(server, "trade_goods_list_v2", TestSupport::ReplyKind::ServerError);
    market->reloadFirstPage();
    settle();
    EXPECT_EQ(rows(), 12);
    EXPECT_EQ(toasts(), std::vector<std::string> { "网络连接失败，请检查您的网络" });
    driver->advance(5);

    answer("trade_goods_list_v2", R"({"state":"error","msg":"系统繁忙"})");
    market->reloadFirstPage();
    settle();
    EXPECT_EQ(toasts(), std::vector<std::string> { "系统繁忙" });
    EXPECT_EQ(rows(), 12);

    answer("trade_goods_list_v2", R"({"state":"ok","msg":"1719000000","data":{"list":[{"gid":"1"},{"gid":"2"}]}})");
    market->reloadFirstPage();
    settle();
    EXPECT_EQ(rows(), 2);
    EXPECT_EQ(market->tradeTable->tableFooterView(), nullptr);
    EXPECT_FALSE(market->tradeTable->refreshFooter()->isHidden());

    answer("trade_goods_list_v2", R"({"state":"ok","msg":"","data":{}})");
    market->reloadFirstPage();
    settle();
    EXPECT_EQ(rows(), 0);
    EXPECT_EQ(market->tradeTable->tableFooterView(), market->footView());
    EXPECT_EQ(market->noneImg()->image(), UI::Image::named("qj_none1"));
    EXPECT_TRUE(market->tradeTable->refreshFooter()->isHidden());
}

TEST_F(TradeMarketTest, PriceButtonCyclesTheOrder)
{
    auto market = openMarket();
    market->loadNextPage();
    settle();
    server.clearRequests();
    ASSERT_TRUE(driver->tap(market->priceBtn));
    settle();
    driver->advance(0.6);
    ASSERT_TRUE(driver->tap(market->priceBtn));
    settle();
    EXPECT_EQ(listRequests(), (std::vector<std::string> { "1/0/price_up/normal" }));
    EXPECT_LE(market->goodsAry.front()->goods_price, market->goodsAry.back()->goods_price);
    driver->advance(0.5);
    ASSERT_TRUE(driver->tap(market->priceBtn));
    settle();
    driver->advance(1.1);
    ASSERT_TRUE(driver->tap(market->priceBtn));
    settle();
    EXPECT_EQ(listRequests(), (std::vector<std::string> { "1/0/price_up/normal", "1/0/price_down/normal", "1/0//normal" }));
    TestSupport::expectRealFlow(server);
}

// "最新成交" from the type menu lists sold listings in blue deal times; the menu closes.
TEST_F(TradeMarketTest, RecentDealsFromTheTypeMenu)
{
    auto market = openMarket();
    server.clearRequests();
    ASSERT_TRUE(driver->tap(market->newestBtn));
    ASSERT_NE(market->tradeTypeView, nullptr);
    ASSERT_TRUE(driver->tap(driver->viewWithTag(101)));
    settle();
    EXPECT_EQ(market->tradeTypeView, nullptr);
    EXPECT_EQ(listRequests(), (std::vector<std::string> { "1/0//trends" }));
    ASSERT_FALSE(market->goodsAry.empty());
    for (const auto& goods : market->goodsAry)
        EXPECT_TRUE(GoodsModel::isDealt(goods->goods_status)) << goods->gid;
    EXPECT_EQ(market->newestLab->text(), "最新成交");
    // The type's name fills its button's left 70 points, up to the arrow.
    EXPECT_EQ(market->newestLab->frame(), (Gfx::Rect { 0, 0, 70, market->newestBtn->frame().height() }));
    auto cell = driver->first<TradeCell>();
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->timeLab->text().utf8().rfind("成交时间：", 0), 0u);
    TestSupport::expectRealFlow(server);
}

// With rows the filter bar pins past 310 and comes back at 310; with no rows it never pins.
TEST_F(TradeMarketTest, FilterBarPinsPast310)
{
    auto market = openMarket();
    market->tradeTable->setContentOffset({ 0, 311 });
    EXPECT_FALSE(market->btnView->isHidden());
    EXPECT_EQ(market->screenView->superview(), market->btnView);
    EXPECT_EQ(market->screenView->frame().y(), 50);
    market->tradeTable->setContentOffset({ 0, 310 });
    EXPECT_TRUE(market->btnView->isHidden());
    EXPECT_EQ(market->screenView->superview(), market->upView);

    market->chooseGame("无人之地", "999999");
    settle();
    ASSERT_TRUE(market->goodsAry.empty());
    EXPECT_EQ(market->tradeTable->tableFooterView(), market->footView());
    market->tradeTable->setContentOffset({ 0, 400 });
    EXPECT_TRUE(market->btnView->isHidden());
    TestSupport::expectRealFlow(server);
}

// "我要出售" checks with the server and opens the selling form.
TEST_F(TradeMarketTest, SellEntryOpensTheForm)
{
    auto market = openMarket();
    // The function's name under its icon shrinks to fit the button's width.
    auto name = std::dynamic_pointer_cast<UI::Label>(driver->viewWithText("我要出售"));
    ASSERT_TRUE(name);
    EXPECT_EQ(name->frame(), Gfx::Rect(0, 60, (UI::Screen::main().width() - 150) / 4, 15));
    EXPECT_TRUE(name->adjustsFontSizeToFitWidth());
    ASSERT_TRUE(driver->tapText("我要出售"));
    settle();
    EXPECT_EQ(requests("trade_add_check").size(), 1u);
    EXPECT_NE(std::dynamic_pointer_cast<TradeSellAccountVC>(navigation->topViewController()), nullptr);
    TestSupport::expectRealFlow(server);
}

// Logged out, selling and the account records open the login and nothing else; logged in,
// their screens.
TEST_F(TradeMarketTest, SellingAndTheRecordsOpenTheLoginFirst)
{
    auto market = openMarket();
    for (const bool loggedIn : { false, true }) {
        if (loggedIn)
            logIn();
        else
            TempData::setuserdata(nullptr);
        for (const auto& [entry, screen] : { std::pair { "账号记录", "TradeRecordVC" }, std::pair { "我要出售", "TradeSellAccountVC" } }) {
            SCOPED_TRACE(std::string(entry) + (loggedIn ? " logged in" : " logged out"));
            ASSERT_TRUE(driver->tapText(entry));
            driver->advance(1);
            settle();
            auto top = driver->topViewController();
            ASSERT_TRUE(top);
            if (loggedIn)
                EXPECT_EQ(top->className(), std::string(screen));
            else
                EXPECT_TRUE(TestSupport::Driver::isLoginScreen(*top)) << top->className();
            driver->rootViewController()->dismissViewController(false);
            navigation->popToViewController(market, false);
            settle();
        }
    }
}

// The game's trade tab: a full page of twelve keeps the load-more footer; five listings, or
// the short page after a full one, end with "我是有底线的" on grey; a game without listings
// shows the empty picture on white.
TEST_F(TradeMarketTest, GameTradeTab)
{
    auto tab = TradeTableView::make(Gfx::Rect { 0, 0, 375, 600 });
    navigation->topViewController()->view()->addSubview(tab);
    // No game: the whole market's 21 listings, twelve a page.
    tab->setGameid("");
    tab->tableRefresh();
    settle();
    ASSERT_EQ(tab->goodsAry().size(), 12u);
    EXPECT_EQ(tab->tableView()->tableFooterView(), nullptr);
    EXPECT_FALSE(tab->tableView()->refreshFooter()->isHidden());
    tab->loadNextPage();
    settle();
    ASSERT_EQ(tab->goodsAry().size(), 21u);
    EXPECT_EQ(tab->tableView()->tableFooterView(), tab->footView2());
    EXPECT_TRUE(tab->tableView()->refreshFooter()->isHidden());

    tab->setGameid("102");
    tab->tableRefresh();
    settle();
    EXPECT_EQ(tab->goodsAry().size(), 5u);
    EXPECT_EQ(tab->tableView()->tableFooterView(), tab->footView2());
    ASSERT_FALSE(tab->footView2()->subviews().empty());
    EXPECT_EQ(TestSupport::Driver::textOf(*tab->footView2()->subviews().front()), "我是有底线的");
    auto end = std::dynamic_pointer_cast<UI::Label>(tab->footView2()->subviews().front());
    ASSERT_TRUE(end);
    const double footWidth = tab->footView2()->frame().width();
    EXPECT_EQ(end->frame(), (Gfx::Rect { (footWidth - 100) / 2, 50, 100, 30 }));
    EXPECT_EQ(end->font(), Gfx::Font::system(12));
    EXPECT_TRUE(tab->tableView()->refreshFooter()->isHidden());

    // A refusal shows its message, a failed transfer the network's; the listings stay.
    const auto original = *server.handlers().find("trade_goods_list_v2");
    answer("trade_goods_list_v2", R"({"state":"error","msg":"稍后再试"})");
    tab->tableRefresh();
    settle();
    EXPECT_EQ(tab->goodsAry().size(), 5u);
    EXPECT_EQ(toasts(), std::vector<std::string> { "稍后再试" });
    server.handlers().add("trade_goods_list_v2", original);
    driver->advance(5); // the toast goes
    TestSupport::putReply(server, "trade_goods_list_v2", TestSupport::ReplyKind::ServerError);
    tab->tableRefresh();
    settle();
    EXPECT_EQ(tab->goodsAry().size(), 5u);
    EXPECT_EQ(tab->tableView()->tableFooterView(), tab->footView2());

    tab->setGameid("999999");
    tab->tableRefresh();
    settle();
    EXPECT_TRUE(tab->goodsAry().empty());
    EXPECT_EQ(tab->tableView()->tableFooterView(), tab->footView1());
    EXPECT_EQ(tab->tableView()->backgroundColor(), Gfx::Color::whiteColor());
    TestSupport::expectRealFlow(server);
}

// A discount game's detail page loads its goods into the trade tab the first time the tab
// opens, and a tapped row opens the listing's detail page.
TEST_F(TradeMarketTest, DetailPageTradeTab)
{
    auto page = ZKGameDetailVC::make();
    page->setGameid("202");
    push(page);
    server.clearRequests();
    ASSERT_TRUE(driver->tap(page->tradeBtn));
    driver->advance(1);
    settle();
    ASSERT_NE(page->tradeTable, nullptr);
    // The tab opening again while the list is still empty asks again; only the last reply counts.
    auto sent = requests("trade_goods_list_v2");
    ASSERT_FALSE(sent.empty());
    for (const auto& request : sent)
        EXPECT_EQ(request.decoded->value("gameid") + "/" + request.decoded->value("page"), "202/1");
    ASSERT_EQ(page->tradeTable->goodsAry().size(), 3u); // 703, 771 and 711
    EXPECT_EQ(page->tradeTable->tableView()->tableFooterView(), page->tradeTable->footView2());
    page->tradeTable->didSelectRowAtIndexPath(*page->tradeTable->tableView(), UI::IndexPath::forRow(0, 0));
    settle();
    auto detail = std::dynamic_pointer_cast<TradeGoodsDetailVC>(navigation->topViewController());
    ASSERT_NE(detail, nullptr);
    EXPECT_EQ(detail->gid, 703);
    EXPECT_EQ(detail->moreFlag, 0);
    TestSupport::expectRealFlow(server);
}

// Hot picks: nothing until the reply; the recommended goods under the banner, a row opening its
// listing; a reply without picks an empty table under the banner; a refused or failed one nothing.
TEST_F(TradeMarketTest, HotPicksBeforeAndAfterGoodShortRefusedAndFailedReplies)
{
    TestSupport::putReply(server, "trade_goods_list_v2", TestSupport::ReplyKind::Held);
    auto hot = TradeHotVC::make();
    navigation->pushViewController(hot, false);
    ASSERT_TRUE(server.waitForHeld(1, TestSupport::realWaitDuration()));
    EXPECT_FALSE(hot->gameTable);
    server.releaseHeld();
    settle();
    ASSERT_TRUE(hot->gameTable);
    const auto picks = hot->numberOfRowsInSection(*hot->gameTable, 0);
    EXPECT_GT(picks, 0);
    EXPECT_EQ(hot->gameTable->tableHeaderView(), hot->desView);
    EXPECT_EQ(hot->topImg->image(), UI::Image::named("tradeHot_top.jpg"));
    hot->gameTable->layoutIfNeeded();
    ASSERT_TRUE(driver->tap(hot->gameTable->cellForRowAtIndexPath(UI::IndexPath::forRow(0, 0))));
    settle();
    auto detail = std::dynamic_pointer_cast<TradeGoodsDetailVC>(navigation->topViewController());
    ASSERT_TRUE(detail);
    EXPECT_EQ(detail->gid, hot->gameAry[0]->gid);
    EXPECT_EQ(detail->moreFlag, 1);
    navigation->popToRootViewController(false);
    settle();

    struct Case {
        const char* name;
        TestSupport::Reply reply;
        bool table;
        std::vector<std::string> toasts;
    };
    const Case cases[] = {
        { "no picks", R"({"state":"ok","msg":"","data":{}})", true, {} },
        { "refused", R"({"state":"error","msg":"系统繁忙"})", false, { "系统繁忙" } },
        { "failed", TestSupport::ReplyKind::ServerError, false, { "网络连接失败，请检查您的网络" } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TestSupport::putReply(server, "trade_goods_list_v2", c.reply);
        auto page = TradeHotVC::make();
        push(page);
        EXPECT_EQ(page->gameTable != nullptr, c.table);
        if (page->gameTable) {
            EXPECT_EQ(page->numberOfRowsInSection(*page->gameTable, 0), 0);
            EXPECT_EQ(page->gameTable->tableHeaderView(), page->desView);
        }
        EXPECT_EQ(toasts(), c.toasts);
        navigation->popToRootViewController(false);
        driver->advance(5);
        settle();
    }
}

// Recent deals page 2 carries page 1's "msg"; a pull-down starts again from r_time "0".
TEST_F(TradeMarketTest, RecentDealsPage)
{
    auto deals = TradeStateVC::make();
    push(deals);
    ASSERT_EQ(deals->goodsAry.size(), 4u);
    const std::string moment = deals->getTime().utf8();
    deals->loadNextPage();
    settle();
    deals->refreshFirstPage();
    settle();
    EXPECT_EQ(listRequests(), (std::vector<std::string> { "1/0//trends", "2/" + moment + "//trends", "1/0//trends" }));
    EXPECT_EQ(deals->goodsAry.size(), 4u);
    EXPECT_EQ(deals->tradeTable->tableFooterView(), nullptr);

    // A failed pull keeps the rows; a reply without a list shows the empty picture, no load-more.
    TestSupport::putReply(server, "trade_goods_list_v2", TestSupport::ReplyKind::ServerError);
    deals->refreshFirstPage();
    settle();
    EXPECT_EQ(deals->goodsAry.size(), 4u);
    answer("trade_goods_list_v2", R"({"state":"ok","msg":"","data":{}})");
    deals->refreshFirstPage();
    settle();
    EXPECT_TRUE(deals->goodsAry.empty());
    EXPECT_EQ(deals->tradeTable->tableFooterView(), deals->footView());
    EXPECT_EQ(deals->noneImg()->image(), UI::Image::named("qj_none1"));
    EXPECT_TRUE(deals->tradeTable->refreshFooter()->isHidden());
    TestSupport::expectRealFlow(server);
}

}
