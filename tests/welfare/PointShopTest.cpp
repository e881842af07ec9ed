/*
 * Tests the points shop, from its grid and balance to the exchange sheet, against the sandbox's
 * data and recorded requests. A typical test opens the shop, taps a good to get its sheet,
 * confirms, and compares the database, the page and the toasts. The second half builds sheets
 * straight from dictionaries, without the shop, to check their text, links and badge. Two ways of
 * running the loop matter throughout: settling keeps toasts on screen, while running until idle
 * lets transitions and toasts finish, so toasts are checked before it.
 */
#include "account/VerifyRealNameVC.h"
#include "api/facades/GameApi.h"
#include "api/transport/HTTPError.h"
#include "kernel/base/BaseNavVC.h"
#include "kernel/base/BaseVC.h"
#include "screenparts/web/QJWebVC.h"
#include "kernel/startup/TempData.h"
#include "payment/OrderVC.h"
#include "platform/foundation/Environment.h"
#include "platform/render/AttributedText.h"
#include "platform/ui/Button.h"
#include "platform/ui/CollectionView.h"
#include "platform/ui/HttpImageFetcher.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/TabBarController.h"
#include "platform/ui/Window.h"
#include "sandbox/Clock.h"
#include "sandbox/Database.h"
#include "tests/payment/LedgerFixture.h"
#include "tests/support/LogCapture.h"
#include "tests/support/RealFlow.h"
#include "tests/support/ReplyKind.h"
#include "welfare/MyCouponVC.h"
#include "welfare/PointExchangeView.h"
#include "welfare/PointModel.h"
#include "welfare/PointShopCell.h"
#include "welfare/PointShopVC.h"
#include "welfare/UnusedVouchersGameVC.h"
#include "kernel/util/ToolClass.h"

#include <algorithm>
#include <string>
#include <vector>

namespace LedgerTests {

namespace {

    // Runs a query for a single number. It gives -1 when there is no row or the value is not an
    // integer, so a missing row cannot pass for a 0. The query should select one column, because
    // just the first entry of the row is read.
    std::int64_t shopNumber(Sandbox::Server& server, const std::string& sql)
    {
        std::int64_t value = -1;
        server.withDatabase([&](Sandbox::Database& database) {
            auto rows = database.query(sql);
            if (!rows.empty() && std::holds_alternative<std::int64_t>(rows.front().begin()->second))
                value = std::get<std::int64_t>(rows.front().begin()->second);
        });
        return value;
    }

    // The actions the client sent, in the order it sent them (from its request log).
    std::vector<std::string> shopActionsSent(const TestSupport::LogCapture& log)
    {
        std::vector<std::string> actions;
        for (const auto& line : log.lines()) {
            // Takes the text between "api=" and the next "&", so "api=get_user_integral&x=1" gives
            // "get_user_integral". The 4 is the length of "api=". If no "&" follows, the length is
            // huge and substr stops at the end of the line.
            std::size_t start = line.starts_with("str ") ? line.find("api=") : std::string::npos;
            if (start != std::string::npos)
                actions.push_back(line.substr(start + 4, line.find('&', start) - start - 4));
        }
        return actions;
    }

}

// The shop on a tab's navigation stack (the router pushes on the selected tab's), with demo001
// (520 points, no real name, no membership) logged in.
class PointShopTest : public LedgerFixture {
protected:
    PointShopTest()
    {
        // The inherited navigation member is replaced by the tab's own stack, so what the tests
        // push and what the router pushes land on the same one.
        navigation = BaseNavVC::make(BaseVC::make());
        tabs = UI::TabBarController::make();
        tabs->setViewControllers({ navigation });
        UI::setRootViewController(*window, tabs);
        settle();
    }

    std::shared_ptr<PointShopVC> open()
    {
        auto shop = PointShopVC::make();
        push(shop);
        shop->pointCollect()->layoutIfNeeded();
        return shop;
    }
    std::shared_ptr<PointShopCell> cell(PointShopVC& shop, int item)
    {
        auto& grid = *shop.pointCollect();
        // The grid has cells just for what is in view, so the item is scrolled in and laid out
        // before its cell is asked for. An index outside the goods has no cell to return.
        grid.scrollToItemAtIndexPath(UI::IndexPath::forItem(item, 0), UI::CollectionViewScrollPosition::CenteredVertically, false);
        grid.layoutIfNeeded();
        return std::dynamic_pointer_cast<PointShopCell>(grid.cellForItemAtIndexPath(UI::IndexPath::forItem(item, 0)));
    }
    // Taps the good; returns the exchange sheet it opened.
    std::shared_ptr<PointExchangeView> tapGood(PointShopVC& shop, int item)
    {
        auto good = cell(shop, item);
        // A non-fatal check is used because a function that returns a value cannot hold a fatal
        // one. The callers assert the sheet they get back instead.
        EXPECT_TRUE(good && driver->tap(good)) << "good " << item;
        driver->runUntilIdle();
        return driver->first<PointExchangeView>();
    }
    // Sends the exchange and waits for its replies; the clock stays (toasts stay up).
    void confirm()
    {
        ASSERT_TRUE(driver->tapText("确认兑换"));
        settle();
    }
    // The good with this voucher id or membership good id.
    static int indexOf(const PointShopVC& shop, const std::string& state, int id)
    {
        for (std::size_t i = 0; i < shop.goodsAry.size(); ++i) {
            const auto& good = *shop.goodsAry[i];
            // The two kinds of goods are numbered separately, so an id means something only
            // together with its kind. The result is -1 if no good matches, for example when a good
            // has left the list.
            if (good.showState.utf8() == state && (state == "vip" ? good.g_id : good.coupon_id) == id)
                return static_cast<int>(i);
        }
        return -1;
    }

    bool hasToast(const std::string& text) const
    {
        auto shown = toasts();
        return std::find(shown.begin(), shown.end(), text) != shown.end();
    }

    std::shared_ptr<UI::TabBarController> tabs;
};

TEST_F(PointShopTest, ShowsTheVoucherGoodsThenTheMembershipGoodsAndTheBalance)
{
    // The fetcher has to be in place before the shop opens, or the cells would have nothing to
    // load their pictures with.
    UI::HttpImageFetcher::install(Fnd::Environment::current());
    auto shop = open();
    EXPECT_EQ(shop->title().utf8(), "积分商城");
    ASSERT_EQ(shop->goodsAry.size(), 7u);
    std::vector<std::string> order;
    for (const auto& good : shop->goodsAry)
        order.push_back(good->showState.utf8() + ":" + std::to_string(good->showState.utf8() == "vip" ? good->g_id : good->coupon_id));
    EXPECT_EQ(order, (std::vector<std::string> { "coupon:2101", "coupon:2102", "coupon:2103", "coupon:2104", "coupon:2105", "vip:1", "vip:2" }));
    EXPECT_EQ(shop->myPoint.utf8(), "520");
    ASSERT_TRUE(shop->pointLab());
    EXPECT_EQ(shop->pointLab()->text().utf8(), "我的积分：520");
    EXPECT_TRUE(shop->pointLab()->adjustsFontSizeToFitWidth());
    EXPECT_TRUE(!shop->noneImg() || shop->noneImg()->isHidden());

    auto voucher = cell(*shop, 1);
    ASSERT_TRUE(voucher);
    EXPECT_EQ(voucher->titleLab->text().utf8(), "BT游戏5元券");
    auto vip = cell(*shop, 6);
    ASSERT_TRUE(vip);
    EXPECT_EQ(vip->titleLab->text().utf8(), "30天PLUS会员");
    ASSERT_TRUE(vip->pointLab->attributedText());
    EXPECT_EQ(vip->pointLab->attributedText()->string(), "￥1000积分");
    // Index 0 is the currency sign, set in a small font of its own; the digits from index 1 on
    // must differ from it.
    EXPECT_EQ(vip->pointLab->attributedText()->attributesAt(0).font, Gfx::Font::system(10));
    EXPECT_NE(vip->pointLab->attributedText()->attributesAt(1).font, Gfx::Font::system(10));
    EXPECT_NE(vip->headImg->imageURL().find("/img/mall/vip30.png"), std::string::npos);
    // The picture covers its grey square, which shows while it loads.
    std::vector<Gfx::Rect> squares;
    // The square is found by its colour. Comparing the whole vector also proves that there is
    // exactly one and that the picture has the same frame.
    for (const auto& child : vip->contentView()->subviews())
        if (child->backgroundColor() == Gfx::Color::rgb(0xF2F2F2))
            squares.push_back(child->frame());
    EXPECT_EQ(squares, std::vector<Gfx::Rect> { vip->headImg->frame() });
    // Every good shows its own picture, served by the web host, not the grey stand-in.
    for (int item = 0; item < 7; ++item) {
        auto good = cell(*shop, item);
        ASSERT_TRUE(good);
        // Asking for the cell brings the item into view, and its picture arrives while the loop
        // settles, so this must come before the image is checked.
        settle();
        SCOPED_TRACE(good->titleLab->text().utf8());
        if (item < 5) {
            // The five voucher goods stand first in id order, so item 3, for instance, is voucher
            // 2104.
            EXPECT_NE(good->headImg->imageURL().find("/img/mall/voucher" + std::to_string(2101 + item) + ".png"), std::string::npos);
        }
        EXPECT_TRUE(good->headImg->image());
        EXPECT_NE(good->headImg->image(), UI::Image::named("qj_task_place"));
    }
    TestSupport::expectRealFlow(server);
}

// A membership good costs its points (with a ledger row) and moves the membership's end; the
// shop then asks for the balance before the goods.
TEST_F(PointShopTest, ExchangingAMembershipGoodMovesTheMembershipsEnd)
{
    auto shop = open();
    const int good = indexOf(*shop, "vip", 1);
    ASSERT_GE(good, 0);
    auto sheet = tapGood(*shop, good);
    ASSERT_TRUE(sheet);
    EXPECT_EQ(sheet->bgViewH(), 415);
    EXPECT_EQ(sheet->titleLab()->text().utf8(), "7天PLUS会员");
    // The capture starts after the shop has loaded. Otherwise the shop's first request for the
    // goods would be found instead of the one that follows the exchange, and the order below would
    // fail.
    TestSupport::LogCapture log(TestSupport::LogCapture::Debug::on);
    // Read before confirming, since the membership is expected to end exactly seven days, or
    // 604800 seconds, after this moment.
    const std::int64_t now = server.clock().now();
    confirm();

    EXPECT_EQ(shopNumber(server, "SELECT endtime FROM vip_members WHERE uid = 10001"), now + 7 * 86400);
    // The balance of 520 less the price of 300.
    EXPECT_EQ(shopNumber(server, "SELECT integral FROM users WHERE uid = 10001"), 220);
    EXPECT_EQ(shopNumber(server, "SELECT COUNT(*) FROM ledger_entries WHERE uid = 10001 AND ledger = 'points' AND amount = '-300'"), 1);
    auto sent = shopActionsSent(log);
    // Gives the place of the first such action, or the size of the list if it was never sent. As
    // the goods request must lie within the list and the other two before it, the three checks
    // together prove that all three were sent.
    auto at = [&](const std::string& action) { return std::find(sent.begin(), sent.end(), action) - sent.begin(); };
    ASSERT_LT(at("community_integral_mall"), static_cast<std::ptrdiff_t>(sent.size()));
    EXPECT_LT(at("community_integral_exchange"), at("get_user_integral"));
    EXPECT_LT(at("get_user_integral"), at("community_integral_mall"));
    EXPECT_EQ(shop->pointLab()->text().utf8(), "我的积分：220");
    EXPECT_EQ(shop->myPoint.utf8(), "220");
    EXPECT_TRUE(hasToast("兑换成功"));
    driver->runUntilIdle();
    EXPECT_FALSE(driver->first<PointExchangeView>(false));

    // A member's end moves on from where it stands, up to the user's limit of two exchanges.
    const std::int64_t end = shopNumber(server, "SELECT endtime FROM vip_members WHERE uid = 10001");
    // A second exchange needs both a higher limit and enough points: 1000 less 300 leaves 700. The
    // new end is counted from the old end and not from now, so time already paid for is kept.
    sql("UPDATE mall_vip_goods SET user_limit_count = 2 WHERE g_id = 1; UPDATE users SET integral = 1000 WHERE uid = 10001");
    tapGood(*shop, good);
    confirm();
    EXPECT_EQ(shopNumber(server, "SELECT endtime FROM vip_members WHERE uid = 10001"), end + 7 * 86400);
    EXPECT_EQ(shopNumber(server, "SELECT integral FROM users WHERE uid = 10001"), 700);
    driver->runUntilIdle();

    // The limit reached: refused, nothing moves.
    tapGood(*shop, good);
    confirm();
    EXPECT_TRUE(hasToast("已达兑换次数上限"));
    EXPECT_EQ(shopNumber(server, "SELECT endtime FROM vip_members WHERE uid = 10001"), end + 7 * 86400);
    EXPECT_EQ(shopNumber(server, "SELECT integral FROM users WHERE uid = 10001"), 700);
    EXPECT_EQ(shopNumber(server, "SELECT COUNT(*) FROM mall_vip_exchanges WHERE uid = 10001"), 2);
    TestSupport::expectRealFlow(server);
}

// Too few points: the badge shows, the request still goes, the server refuses and nothing moves.
TEST_F(PointShopTest, ShortPointsAreRefusedAndTheSheetStays)
{
    // One point below the price of 300, the closest balance that must still be refused.
    sql("UPDATE users SET integral = 299 WHERE uid = 10001");
    auto shop = open();
    auto sheet = tapGood(*shop, indexOf(*shop, "vip", 1));
    ASSERT_TRUE(sheet);
    EXPECT_FALSE(sheet->taskBtn()->isHidden());
    // Cleared so that the counts below cover the exchange alone. A refusal must not be followed by
    // a request for the balance.
    server.clearRequests();
    confirm();
    EXPECT_EQ(requests("community_integral_exchange").size(), 1u);
    EXPECT_TRUE(requests("get_user_integral").empty());
    EXPECT_EQ(shopNumber(server, "SELECT COUNT(*) FROM vip_members WHERE uid = 10001"), 0);
    EXPECT_EQ(shopNumber(server, "SELECT integral FROM users WHERE uid = 10001"), 299);
    EXPECT_TRUE(hasToast("您的积分不足"));
    // The same sheet object is expected, not a new one that looks alike.
    EXPECT_EQ(driver->first<PointExchangeView>(), sheet);
    TestSupport::expectRealFlow(server);
}

// Waits for the mall path of "get_coupon" (the points within the user's limit) and the voucher
// list "coupon_record" of the sibling branches.
TEST_F(PointShopTest, ExchangingAVoucherGoodCostsItsPointsAndTheVoucherIsMine)
{
    // The other user has 3000 points and can complete a voucher exchange, whereas demo001 is sent
    // to the verification page first. The good costs 80, which leaves 2920.
    logIn("demo002", "demo456");
    auto shop = open();
    EXPECT_EQ(shop->myPoint.utf8(), "3000");
    auto sheet = tapGood(*shop, indexOf(*shop, "coupon", 2101));
    ASSERT_TRUE(sheet);
    confirm();
    EXPECT_EQ(shopNumber(server, "SELECT integral FROM users WHERE uid = 10002"), 2920);
    EXPECT_EQ(shop->pointLab()->text().utf8(), "我的积分：2920");

    // The user's list of unused vouchers is asked for directly from the API, so the exchange is
    // proved by what the server now lists and not by what the shop shows.
    Fnd::Json mine;
    GameApi::getMyVouchersList(Fnd::Str("unused"), Fnd::Str(""), 1, 12, [&](Fnd::Json&& reply) { mine = std::move(reply); },
        [](Fnd::Json&&) { ADD_FAILURE() << "no_login"; }, [](const HTTPError&) { ADD_FAILURE() << "transport"; });
    settle();
    bool found = false;
    for (const auto& voucher : mine["data"].items())
        found = found || voucher["coupon_id"].intValue() == 2101;
    EXPECT_TRUE(found) << mine.description();
    TestSupport::expectRealFlow(server);
}

// "no_idcard" opens the verification page for a voucher good and only toasts for a membership
// good; both sheets stay.
TEST_F(PointShopTest, NoIdcardOpensTheVerificationOnlyForAVoucherGood)
{
    auto shop = open();
    auto sheet = tapGood(*shop, indexOf(*shop, "coupon", 2101));
    ASSERT_TRUE(sheet);
    confirm();
    EXPECT_TRUE(std::dynamic_pointer_cast<VerifyRealNameVC>(navigation->topViewController()));
    EXPECT_TRUE(toasts().empty());
    // The sheet is still open on the shop after the verification page is popped. It is closed by
    // its own button before the next good is tapped, so the sheet found later can only be the
    // second one.
    navigation->popToViewController(shop, false);
    settle();
    ASSERT_TRUE(driver->tapText("我再看看"));
    driver->runUntilIdle();
    EXPECT_FALSE(driver->first<PointExchangeView>(false));

    // The same refusal is now given to a membership good. It shows up as a plain toast with the
    // raw text, and the shop stays on top.
    answer("community_integral_exchange", R"({"state":"error","msg":"no_idcard"})");
    sheet = tapGood(*shop, indexOf(*shop, "vip", 2));
    ASSERT_TRUE(sheet);
    confirm();
    EXPECT_EQ(navigation->topViewController(), shop);
    EXPECT_TRUE(hasToast("no_idcard"));
    EXPECT_TRUE(driver->first<PointExchangeView>());
    TestSupport::expectRealFlow(server);
}

// A "no_login" page reply changes nothing and opens no login; a refused balance reads 0 and keeps
// myPoint; an empty shop shows the empty picture.
TEST_F(PointShopTest, RefusedRepliesLeaveThePageAsItStands)
{
    auto shop = open();
    answer("community_integral_mall", R"({"state":"no_login","msg":""})");
    shop->getPointData();
    settle();
    EXPECT_EQ(shop->goodsAry.size(), 7u);
    EXPECT_EQ(shop->pointLab()->text().utf8(), "我的积分：520");
    // A chain of one is the root alone, so no login page was presented over it.
    EXPECT_EQ(driver->presentedChain().size(), 1u);
    EXPECT_TRUE(toasts().empty());

    logIn();
    answer("get_user_integral", R"({"state":"error","msg":"服务繁忙"})");
    shop->getMyPoint();
    settle();
    // The label and the stored balance part ways here: the refused reply resets the text to 0,
    // while myPoint keeps the last balance that was read.
    EXPECT_EQ(shop->pointLab()->text().utf8(), "我的积分：0");
    EXPECT_EQ(shop->myPoint.utf8(), "520");
    EXPECT_TRUE(hasToast("服务繁忙"));

    // A failed transfer shows the empty picture over the goods it keeps.
    TestSupport::putReply(server, "community_integral_mall", TestSupport::ReplyKind::Closed, -1);
    shop->getPointData();
    // The picture is made when it is first needed, so its existence marks the moment the failure
    // has been handled.
    ASSERT_TRUE(turnUntil([&] { return shop->noneImg() != nullptr; }));
    server.clearFaults();
    EXPECT_EQ(shop->goodsAry.size(), 7u);
    EXPECT_TRUE(driver->isVisible(*shop->noneImg()));
    driver->runUntilIdle();

    // One list is empty and the other is text instead of an array; both count as no goods. The
    // balance comes with the same reply, so it still changes to 7.
    answer("community_integral_mall", R"({"state":"ok","msg":"","data":{"coupon_list":[],"vip_list":"none","integral":"7"}})");
    shop->getPointData();
    settle();
    EXPECT_TRUE(shop->goodsAry.empty());
    EXPECT_EQ(shop->pointLab()->text().utf8(), "我的积分：7");
    ASSERT_TRUE(shop->noneImg());
    EXPECT_TRUE(driver->isVisible(*shop->noneImg()));
    TestSupport::expectRealFlow(server);
}

// The head bar refreshes the balance; its ledger and vouchers need a login; the help page needs
// none.
TEST_F(PointShopTest, HeadBarAndHelpOpenTheirPages)
{
    auto shop = open();
    // The balance is changed behind the page's back, so the new number can appear only if the
    // button really asks the server.
    sql("UPDATE users SET integral = 600 WHERE uid = 10001");
    ASSERT_TRUE(driver->tap(shop->refreshBtn()));
    settle();
    EXPECT_EQ(shop->pointLab()->text().utf8(), "我的积分：600");
    EXPECT_EQ(shop->myPoint.utf8(), "600");
    // The opening took its balance from the goods reply, so the one balance request is the
    // button's. The one goods request is the opening's, which shows that refreshing does not
    // reload the grid.
    EXPECT_EQ(requests("get_user_integral").size(), 1u);
    EXPECT_EQ(requests("community_integral_mall").size(), 1u);

    ASSERT_TRUE(driver->tapText("积分明细"));
    driver->runUntilIdle();
    auto ledger = std::dynamic_pointer_cast<OrderVC>(navigation->topViewController());
    ASSERT_TRUE(ledger);
    EXPECT_EQ(ledger->goldOrPoint, 1);
    navigation->popToViewController(shop, false);
    ASSERT_TRUE(driver->tapText("我的礼券"));
    driver->runUntilIdle();
    EXPECT_TRUE(std::dynamic_pointer_cast<MyCouponVC>(navigation->topViewController()));
    navigation->popToViewController(shop, false);
    settle();

    auto help = std::dynamic_pointer_cast<UI::Button>(shop->navigationItem()->rightBarButtonItem()->customView());
    ASSERT_TRUE(help && driver->tap(help));
    driver->runUntilIdle();
    auto web = std::dynamic_pointer_cast<QJWebVC>(navigation->topViewController());
    ASSERT_TRUE(web);
    EXPECT_TRUE(web->webURL.utf8().ends_with("/index.php/gf/integral"));
    navigation->popToViewController(shop, false);
    settle();

    // Without user data the same button must not push the ledger. The shop stays on top of its
    // stack and a second controller, presented over the root, makes the chain two long.
    TempData::setuserdata(nullptr);
    ASSERT_TRUE(driver->tapText("积分明细"));
    driver->runUntilIdle();
    EXPECT_EQ(navigation->topViewController(), shop);
    EXPECT_EQ(driver->presentedChain().size(), 2u);
    TestSupport::expectRealFlow(server);
}

// The shop and a sheet it opened go once the shop is popped and the sheet closed.
TEST_F(PointShopTest, ThePageAndItsSheetGoWhenClosed)
{
    auto shop = open();
    // Weak pointers let the test watch both objects without keeping them alive. The test's own
    // strong reference is dropped after the pop, and the loop then runs idle so that closing
    // animations and queued work release theirs.
    std::weak_ptr<PointShopVC> page = shop;
    std::weak_ptr<PointExchangeView> sheet = tapGood(*shop, 0);
    ASSERT_FALSE(sheet.expired());
    ASSERT_TRUE(driver->tapText("我再看看"));
    driver->runUntilIdle();
    navigation->popToRootViewController(false);
    shop.reset();
    driver->runUntilIdle();
    EXPECT_TRUE(sheet.expired());
    EXPECT_TRUE(page.expired());
    TestSupport::expectRealFlow(server);
}

}

namespace LedgerTests {

namespace {

    struct SheetCase {
        const char* good; // the good's dictionary
        const char* showState;
        std::vector<std::string> lines; // the detail lines, top to bottom
    };

    std::vector<std::string> sheetLines(const PointExchangeView& sheet)
    {
        std::vector<std::string> lines;
        // Lines with styled text are read from it, the others from the label's plain text, so the
        // cases can list both kinds alike.
        for (const auto& line : sheet.tipLines())
            lines.push_back(line->attributedText() ? line->attributedText()->string() : line->text().utf8());
        return lines;
    }

}

class PointExchangeSheetTest : public PointShopTest {
protected:
    // Puts a sheet on screen without the shop. The good's kind is set by hand because it is not
    // part of the dictionary, and it must be set before the model is handed over, as the sheet
    // chooses its lines by it.
    std::shared_ptr<PointExchangeView> sheetFor(const char* good, const char* showState, Fnd::Str point = Fnd::Str("100"))
    {
        auto model = PointModel::modelWithDict(Fnd::Json::parse(good));
        model->showState = Fnd::Str(showState);
        auto sheet = PointExchangeView::make(navigation->view()->bounds(), std::move(point));
        sheet->setPointModel(model);
        navigation->view()->addSubview(sheet);
        driver->runUntilIdle();
        return sheet;
    }
};

TEST_F(PointExchangeSheetTest, DetailLinesOfVoucherAndMembershipGoods)
{
    // The stock shown is the total less those taken: 10 less 3 gives 7, and 100 less 36 gives 64.
    // A total or a limit of 0, or a missing one, reads as unlimited. Missing text leaves the line
    // with its prefix alone. A membership good shows a limit of one even where its dictionary says
    // 5.
    const SheetCase cases[] = {
        { R"({"coupon_id":1,"use_cdt":"5元","expiry":"30天","user_limit_count":3,"goods_type":3,"range":"星河战纪","total_count":0,"integral":100})",
            "coupon", { "面额：5元", "优惠券有效期：30天", "兑换次数：限兑3次", "适用游戏：星河战纪", "库存：不限", "※确认兑换不予退还" } },
        { R"({"coupon_id":2,"use_cdt":"8元","expiry":"7天","user_limit_count":0,"goods_type":1,"total_count":10,"get_count":3})",
            "coupon", { "面额：8元", "优惠券有效期：7天", "兑换次数：不限", "适用游戏：全场游戏通用（特殊游戏除外）", "库存：7", "※确认兑换不予退还" } },
        { R"({"coupon_id":3,"goods_type":2,"game_type":2})", "coupon",
            { "面额：", "优惠券有效期：", "兑换次数：不限", "适用游戏：折扣游戏通用（特殊游戏除外）", "库存：不限", "※确认兑换不予退还" } },
        { R"({"coupon_id":4,"goods_type":2,"game_type":3})", "coupon",
            { "面额：", "优惠券有效期：", "兑换次数：不限", "适用游戏：H5游戏通用（特殊游戏除外）", "库存：不限", "※确认兑换不予退还" } },
        { R"({"coupon_id":5,"goods_type":7})", "coupon",
            { "面额：", "优惠券有效期：", "兑换次数：不限", "适用游戏：", "库存：不限", "※确认兑换不予退还" } },
        { R"({"g_id":1,"days":30,"user_limit_count":5,"total_count":100,"get_count":36})", "vip",
            { "会员有效期：30天", "兑换次数：限兑1次", "库存：64", "※确认兑换不予退还" } },
    };
    for (const auto& sample : cases) {
        auto sheet = sheetFor(sample.good, sample.showState);
        EXPECT_EQ(sheetLines(*sheet), sample.lines) << sample.good;
        EXPECT_EQ(sheet->bgViewH(), 415);
        // A membership good has four lines and a voucher six, so its buttons sit 35 points higher,
        // while the panel keeps its height of 415 at the bottom of the sheet.
        EXPECT_EQ(sheet->btnView()->frame().minY(), std::string(sample.showState) == "vip" ? 305 : 340) << sample.good;
        EXPECT_EQ(sheet->bgView()->frame().minY(), sheet->frame().height() - 415);
        sheet->removeFromSuperview();
    }
}

// Goods types 1 and 2 underline "特殊游戏除外" and open the excluded games; type 3 and any other
// type show no underline and take no tap.
TEST_F(PointExchangeSheetTest, TheGamesLineOpensTheExcludedGamesForGeneralVouchersOnly)
{
    const struct {
        const char* good;
        bool opens;
    } cases[] = {
        { R"({"coupon_id":1,"goods_type":2,"game_type":1})", true },
        { R"({"coupon_id":2,"goods_type":3,"range":"星河战纪"})", false },
        { R"({"coupon_id":3,"goods_type":0})", false },
    };
    for (const auto& sample : cases) {
        auto sheet = sheetFor(sample.good, "coupon");
        // The games line is the fourth of a voucher's six lines, hence index 3.
        const auto& line = sheet->tipLines().at(3);
        ASSERT_TRUE(line->attributedText());
        const auto& text = *line->attributedText();
        EXPECT_EQ(text.attributesAt(0).color, ToolClass::colorWithHex(0x333333));
        // In the general voucher's text the opening bracket is character 11 and the underlined
        // words start at 12, so the pair of checks fixes where the underline begins. The other two
        // texts are shorter than that and must read as not underlined.
        EXPECT_EQ(text.attributesAt(12).underline.value_or(false), sample.opens) << sample.good;
        EXPECT_EQ(text.attributesAt(11).underline.value_or(false), false);
        if (sample.opens) {
            EXPECT_EQ(text.string(), "适用游戏：BT游戏通用（特殊游戏除外）");
        }
        driver->tap(line);
        driver->runUntilIdle();
        auto chain = driver->presentedChain();
        // The root is the first entry of the chain, so a longer chain means that something was
        // presented. With nothing presented the pointer is null, which is the expected result for
        // the goods that do not open the page.
        auto presented = chain.size() > 1 ? std::dynamic_pointer_cast<BaseNavVC>(chain.back()) : nullptr;
        EXPECT_EQ(presented && std::dynamic_pointer_cast<UnusedVouchersGameVC>(presented->topViewController()), sample.opens) << sample.good;
        if (presented) {
            // The presented page is dismissed before the next case, or it would still be at the
            // end of the chain and be taken for that case's result.
            presented->dismissViewController(false);
            settle();
        }
        sheet->removeFromSuperview();
    }
}

// The badge shows while the balance read as an integer is below the price; a missing balance or
// text that is no number reads 0.
TEST_F(PointExchangeSheetTest, TheBadgeShowsBelowThePriceOnly)
{
    // The comparison is strict: 300 against 300 shows no badge, 299 does. An empty balance counts
    // as 0, so it falls short of a price of 1 but not of a price of 0, and the text in the last
    // case is 0 against 80.
    const struct {
        Fnd::Str balance;
        const char* good;
        bool badge;
    } cases[] = {
        { Fnd::Str("300"), R"({"g_id":1,"days":7,"integral":300})", false },
        { Fnd::Str("299"), R"({"g_id":1,"days":7,"integral":300})", true },
        { Fnd::Str(), R"({"g_id":1,"days":7,"integral":1})", true },
        { Fnd::Str(), R"({"g_id":1,"days":7,"integral":0})", false },
        { Fnd::Str("很多"), R"({"coupon_id":1,"integral":80})", true },
    };
    for (const auto& sample : cases) {
        // The kind is worked out from the dictionary itself: a good with "g_id" is a membership
        // good, any other a voucher.
        auto sheet = sheetFor(sample.good, std::string(sample.good).find("g_id") != std::string::npos ? "vip" : "coupon", sample.balance);
        EXPECT_EQ(driver->isVisible(*sheet->taskBtn()), sample.badge) << sample.balance.utf8() << " " << sample.good;
        sheet->removeFromSuperview();
    }
}

}
