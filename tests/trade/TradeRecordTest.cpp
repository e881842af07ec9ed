// The trade records page against the sandbox: the tabs and their scenes, the transfer
// count-down on the virtual clock (the sandbox's clock follows it), paging, and the row
// actions that find their record by gid.
#include "api/facades/TradeApi.h"
#include "api/facades/UserApi.h"
#include "api/transport/HTTPError.h"
#include "kernel/models/GoodsModel.h"
#include "kernel/base/BaseNavVC.h"
#include "screenparts/web/QJWebVC.h"
#include "kernel/startup/TempData.h"
#include "platform/foundation/Config.h"
#include "platform/services/CountDownManager.h"
#include "platform/ui/AlertController.h"
#include "platform/ui/Button.h"
#include "platform/ui/IndexPath.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TextField.h"
#include "tests/support/RealWait.h"
#include "trade/TradeBuyGoodsVC.h"
#include "trade/TradeGoodsDetailVC.h"
#include "trade/TradeModifyPriceView.h"
#include "sandbox/Clock.h"
#include "sandbox/Database.h"
#include "sandbox/Hosts.h"
#include "tests/payment/LedgerFixture.h"
#include "tests/support/RealFlow.h"
#include "tests/support/ReplyKind.h"
#include "trade/TradeRecordCell.h"
#include "trade/TradeRecordVC.h"
#include "trade/TradeSellAccountVC.h"
#include "trade/TradeUseDescriptionVC.h"

#include <algorithm>
#include <chrono>
#include <string>
#include <variant>
#include <vector>

namespace LedgerTests {
namespace {

// demo001's records, newest listing first.
const std::vector<std::int32_t> demo001All { 791, 790, 762, 761, 760, 715, 714, 713, 712, 711, 710 };

// Checks each action from up to three sides: what the page shows, which requests reached the
// sandbox server, and what its database holds afterwards. Tests that do not call logIn run in the
// session the base fixture provides, whose records are demo001All. The buyer tests log in as
// demo002 first and then open the page, since the page asks for its list on opening.
class TradeRecordTest : public LedgerFixture {
protected:
    TradeRecordTest()
    {
        // RefusedListingShowsItsReasonAndItsStateLineOpensTheTradePage expects its web address to
        // be built from this same host and TLS port.
        Fnd::Config::shared().set(UserApi::webHostKey, std::string(Sandbox::Hosts::web) + ":" + std::to_string(peer.ports.tls));
    }

    // Returns after the first list reply has been handled, so a canned answer for that list has to
    // be in place before the call. The returned pointer keeps the page alive after a pop, which
    // matters to a test that checks its release.
    std::shared_ptr<TradeRecordVC> openRecords()
    {
        auto page = TradeRecordVC::make();
        push(page);
        settle();
        return page;
    }
    // The logged-in buyer orders a listing on sale ("trade_goods_order") and leaves it unpaid.
    void order(std::int32_t gid)
    {
        // Stays empty until one of the three callbacks runs, so non-empty means answered. The
        // fixed words "no_login" and "transport" make the ASSERT_EQ below name the kind of
        // failure. A refusal that arrives as a normal reply shows its own state text.
        std::string state;
        TradeApi::userBuyGoods(
            gid, 2, Fnd::Str("CNY"), [&](Fnd::Json&& reply) { state = reply["state"].text(); },
            [&](Fnd::Json&&) { state = "no_login"; }, [&](const HTTPError&) { state = "transport"; });
        // The callbacks write to the local state by reference, so the reply has to be waited for
        // here. A failed ASSERT leaves this helper only; the calling test goes on.
        ASSERT_TRUE(turnUntil([&] { return !state.empty(); }));
        ASSERT_EQ(state, "ok");
        // Forgets the order's own request, so that later counts begin with what the records page
        // sends.
        server.clearRequests();
    }
    // Listings of `seller` on sale, gids from..to.
    void listings(std::int64_t seller, int from, int to)
    {
        // Both ends are included: 600 to 611 makes 12 listings, which is one full page. Status 3
        // is the same value the expiry and cancel tests expect for a listing that is back on sale.
        for (int gid = from; gid <= to; ++gid)
            sql("INSERT INTO trade_goods (gid, gameid, goods_title, goods_pic, goods_price, show_time, seller_uid, status) VALUES ("
                + std::to_string(gid) + ", 101, '星河战纪 小号', '', 50, 1796000000, " + std::to_string(seller) + ", 3)");
    }
    // Reads one integer from the sandbox database. The query should select a single column,
    // because the value is taken from the first entry of the first row. No row, or a value that is
    // not an integer, gives -99, so a query that finds nothing cannot pass for a count of 0.
    std::int64_t column(const std::string& query)
    {
        std::int64_t value = -99;
        server.withDatabase([&](Sandbox::Database& database) {
            auto rows = database.query(query);
            if (!rows.empty() && std::holds_alternative<std::int64_t>(rows.front().begin()->second))
                value = std::get<std::int64_t>(rows.front().begin()->second);
        });
        return value;
    }
    // Keeps the page's own order, so comparing the result checks the sorting as well as the
    // contents.
    static std::vector<std::int32_t> gids(const TradeRecordVC& page)
    {
        std::vector<std::int32_t> found;
        for (const auto& goods : page.recordAry)
            found.push_back(goods->gid);
        return found;
    }
    // The record's row, scrolled into view.
    std::shared_ptr<TradeRecordCell> row(const TradeRecordVC& page, std::int32_t gid)
    {
        // Cells are looked for among the visible ones, so the record is scrolled to and the table
        // laid out before the search. A gid that is not in recordAry scrolls nothing and ends in
        // nullptr.
        for (std::size_t index = 0; index < page.recordAry.size(); ++index)
            if (page.recordAry[index]->gid == gid)
                page.recordTable()->scrollToRowAtIndexPath(
                    UI::IndexPath::forRow(static_cast<std::int64_t>(index), 0), UI::TableViewScrollPosition::Middle, false);
        page.recordTable()->layoutIfNeeded();
        // Matches by the gid of the model the cell shows and not by position, because visibleCells
        // starts at the first row on screen and not at row 0.
        for (const auto& cell : page.recordTable()->visibleCells())
            if (auto record = std::dynamic_pointer_cast<TradeRecordCell>(cell); record && record->goodsModel() && record->goodsModel()->gid == gid)
                return record;
        return nullptr;
    }
    std::string stateOf(const TradeRecordVC& page, std::int32_t gid)
    {
        auto cell = row(page, gid);
        // A missing row becomes a readable text, so the comparison in the test fails with a
        // message instead of dereferencing null.
        return cell ? cell->stateLab->text().utf8() : std::string("<no row>");
    }
    std::string lastAsked(const std::string& action, const std::string& key)
    {
        auto asked = requests(action);
        return asked.empty() || !asked.back().decoded ? std::string("<none>") : asked.back().decoded->value(key);
    }
    // Null when the top controller is not an alert, so tests assert it before they read the title
    // or message.
    std::shared_ptr<UI::AlertController> alert() { return std::dynamic_pointer_cast<UI::AlertController>(driver->topViewController()); }
    void answerAlert(const std::string& action)
    {
        auto shown = alert();
        ASSERT_TRUE(shown);
        std::shared_ptr<UI::View> button;
        // The same words can also stand on the page behind the dialog: "确定" is a button of the
        // price sheet too. Only a view inside the alert is accepted; without a match the button
        // stays null and the tap is expected to fail.
        for (const auto& view : driver->viewsWithText(action))
            if (view->isDescendantOfView(shown->view().get()))
                button = view;
        ASSERT_TRUE(driver->tap(button)) << action;
        // The alert fades out before its action runs.
        driver->advance(0.5);
        settle();
    }
};

TEST_F(TradeRecordTest, TabsAskForTheirScenesAndShowTheUsersRecords)
{
    auto page = openRecords();
    EXPECT_EQ(page->title().utf8(), "账号记录");
    auto asked = requests("trade_goods_list_v2");
    // Opening the page sends exactly one list request; the loop below then checks its parameters
    // for the first page of 12.
    ASSERT_EQ(asked.size(), 1u);
    for (const auto& [key, value] : std::vector<std::pair<std::string, std::string>> {
             { "scene", "user_all" }, { "page", "1" }, { "pagecount", "12" }, { "gameid", "" }, { "orderby", "" }, { "rm_gid", "0" }, { "r_time", "0" } })
        EXPECT_EQ(asked.front().decoded->value(key), value) << key;
    EXPECT_EQ(gids(*page), demo001All);
    EXPECT_EQ(page->tabButtons()[0]->currentTitleColor(), Gfx::Color::rgb(0x288DFF));
    EXPECT_EQ(stateOf(*page, 790), "该游戏暂不支持账号转移");
    EXPECT_EQ(stateOf(*page, 791), "审核中");
    EXPECT_EQ(stateOf(*page, 714), "已下架");

    struct Tab {
        const char* title;
        const char* scene;
        std::vector<std::int32_t> gids;
    };
    // The selling scene also holds records still under review, such as 791, but not the refused
    // 713, the delisted 714 or the sold 715. The bought tab is empty for this user and so
    // exercises the empty-state view. The table ends on "全部", so the first tab is tapped while
    // another one is selected.
    const Tab tabs[] = {
        { "出售中", "user_selling", { 791, 790, 762, 761, 760, 712, 711, 710 } },
        { "已出售", "user_sold", { 715 } },
        { "已购买", "user_buy", {} },
        { "全部", "user_all", demo001All },
    };
    for (const auto& tab : tabs) {
        ASSERT_TRUE(driver->tapText(tab.title)) << tab.title;
        settle();
        EXPECT_EQ(lastAsked("trade_goods_list_v2", "scene"), tab.scene);
        EXPECT_EQ(lastAsked("trade_goods_list_v2", "page"), "1");
        EXPECT_EQ(gids(*page), tab.gids) << tab.scene;
        // Compares two truths: the footer is footView exactly when the tab has no records. A view
        // left over from the empty tab would fail on the next one.
        EXPECT_EQ(page->recordTable()->tableFooterView() == page->footView(), tab.gids.empty()) << "the empty-state view";
        // Checks every button, so the blue has to move to the tapped tab and also leave the one
        // before.
        for (const auto& button : page->tabButtons())
            EXPECT_EQ(button->currentTitleColor() == Gfx::Color::rgb(0x288DFF), button->currentTitle().utf8() == tab.title);
    }
    TestSupport::expectRealFlow(server);
}

TEST_F(TradeRecordTest, UnpaidOrderCountsDownAndLeavesTheListOnceWhenItsTimeIsOver)
{
    logIn("demo002", "demo456");
    // The order has to exist before the page opens, because the first list reply brings the 15
    // minutes that the row counts down.
    order(711);
    auto page = openRecords();
    EXPECT_EQ(gids(*page), (std::vector<std::int32_t> { 716, 715, 711 }));
    auto cell = row(*page, 711);
    ASSERT_TRUE(cell);
    EXPECT_EQ(cell->stateLab->text().utf8(), "转移中（还剩15:00）");
    EXPECT_FALSE(cell->payBtn->isHidden());
    EXPECT_FALSE(cell->cancelBtn->isHidden());
    EXPECT_EQ(cell->payBtn->currentTitle().utf8(), "立即付款");
    EXPECT_EQ(cell->cancelBtn->currentTitle().utf8(), "删除");
    EXPECT_EQ(stateOf(*page, 715).rfind("已购买", 0), 0u);
    // One virtual second takes the label from 15:00 to 14:59 on the cell already held, without a
    // reload.
    driver->advance(1);
    EXPECT_EQ(cell->stateLab->text().utf8(), "转移中（还剩14:59）");

    // From here the list requests are counted for the expiry alone.
    server.clearRequests();
    // 1 + 898 = 899 of the 900 seconds have passed, so one second is left. Under a minute the
    // label changes its form to seconds, "01秒", and nothing has been asked yet.
    driver->advance(898);
    settle();
    EXPECT_EQ(cell->stateLab->text().utf8(), "转移中（还剩01秒）");
    EXPECT_TRUE(requests("trade_goods_list_v2").empty());
    // The 900th second: the page asks for the list once, and by then the sandbox has dropped the
    // order, so 711 is missing from the reply.
    driver->advance(1);
    settle();
    EXPECT_EQ(requests("trade_goods_list_v2").size(), 1u);
    EXPECT_EQ(gids(*page), (std::vector<std::int32_t> { 716, 715 }));
    // Five more ticks after zero show that the expiry is not handled again on each tick.
    driver->advance(5);
    settle();
    EXPECT_EQ(requests("trade_goods_list_v2").size(), 1u) << "one reload for the expiry";
    EXPECT_EQ(column("SELECT status FROM trade_goods WHERE gid = 711"), 3) << "back on sale";
    EXPECT_EQ(column("SELECT COUNT(*) FROM trade_orders WHERE gid = 711 AND state = 'unpaid'"), 0);
    // The ticker keeps running while the page is open, even though no unpaid order is left in the
    // list.
    EXPECT_TRUE(Svc::CountDownManager::shared().isRunning());

    // Closing the page stops the shared ticker.
    std::weak_ptr<TradeRecordVC> gone = page;
    // The test's own references to the page and its cell go first. Otherwise they could keep the
    // page alive after the pop, and the weak pointer would not expire.
    page = nullptr;
    cell = nullptr;
    navigation->popViewController(false);
    settle();
    EXPECT_TRUE(gone.expired());
    EXPECT_FALSE(Svc::CountDownManager::shared().isRunning());
    TestSupport::expectRealFlow(server);
}

TEST_F(TradeRecordTest, RecordStillExpiredAfterItsReloadDoesNotReloadAgain)
{
    logIn("demo002", "demo456");
    order(711);
    // A server that keeps the expired order listed: every reply holds count_down 0.
    answer("trade_goods_list_v2",
        R"({"state":"ok","msg":"","data":{"list":[{"gid":711,"goods_status":4,"count_down":0,"is_seller":0,"gamename":"九州仙缘"}]}})");
    auto page = openRecords();
    // Three ticks give a repeated reload the chance to show up in the count.
    driver->advance(3);
    settle();
    EXPECT_EQ(requests("trade_goods_list_v2").size(), 2u) << "the opening and one reload";
    TestSupport::expectRealFlow(server);
}

TEST_F(TradeRecordTest, ListRefusedForTheSessionLogsTheUserOut)
{
    answer("trade_goods_list_v2", R"({"state":"no_login","msg":"登录已失效，请重新登录","data":""})");
    auto page = openRecords();
    // The refusal clears the stored user, and the toast below carries the server's own msg.
    EXPECT_EQ(TempData::getuserdata(), nullptr);
    const auto shown = toasts();
    EXPECT_NE(std::find(shown.begin(), shown.end(), "登录已失效，请重新登录"), shown.end());
    EXPECT_TRUE(page->recordAry.empty());
    TestSupport::expectRealFlow(server);
}

TEST_F(TradeRecordTest, SecondPageLeavesTheFirstPagesCountDownsWhereTheyWere)
{
    logIn("demo002", "demo456");
    // 12 new listings and demo002's 716, 715 and 711 make 15 records: 12 on page 1 and 3 on page
    // 2.
    listings(10002, 600, 611);
    order(711);
    auto page = openRecords();
    ASSERT_EQ(page->recordAry.size(), 12u);
    // Moves the count-down away from 15:00, so that a reset by the second page would be visible.
    driver->advance(10);
    settle();
    EXPECT_EQ(stateOf(*page, 711), "转移中（还剩14:50）");
    page->loadNextPage();
    settle();
    EXPECT_EQ(lastAsked("trade_goods_list_v2", "page"), "2");
    EXPECT_EQ(page->recordAry.size(), 15u);
    // Still 14:50: appending page 2 neither starts page 1's count-downs afresh nor takes seconds
    // off them.
    EXPECT_EQ(stateOf(*page, 711), "转移中（还剩14:50）");
    // One second takes off exactly one. A second count-down started by the new page would show
    // 14:48 here.
    driver->advance(1);
    EXPECT_EQ(stateOf(*page, 711), "转移中（还剩14:49）");
    TestSupport::expectRealFlow(server);
}

TEST_F(TradeRecordTest, PagingKeepsOnePageInFlightAsksAFailedPageAgainAndDropsOlderReplies)
{
    logIn("demo002", "demo456");
    // No order is placed here, so there are 14 records: 12 on page 1 and 2 on page 2.
    listings(10002, 600, 611);
    auto page = openRecords();
    ASSERT_EQ(page->recordAry.size(), 12u);
    server.clearRequests();

    // A held page 2: a second pull-up asks nothing.
    TestSupport::putReply(server, "trade_goods_list_v2", TestSupport::ReplyKind::Held);
    page->loadNextPage();
    // Returns once the server is holding the reply, so the next loadNextPage certainly meets a
    // page in flight.
    ASSERT_TRUE(server.waitForHeld(1, TestSupport::realWaitDuration()));
    page->loadNextPage();
    server.releaseHeld();
    settle();
    EXPECT_EQ(requests("trade_goods_list_v2").size(), 1u);
    EXPECT_EQ(page->recordAry.size(), 14u);
    // The page number stands at 2 once the reply has been taken in, which is the base for the next
    // request.
    EXPECT_EQ(page->page(), 2);

    // A failed page 3 is asked for again.
    TestSupport::putReply(server, "trade_goods_list_v2", TestSupport::ReplyKind::ServerError);
    page->loadNextPage();
    settle();
    // The failure leaves the number at 2, so the next pull-up computes 3 again. Had it moved on,
    // page 3 would be skipped.
    EXPECT_EQ(page->page(), 2);
    page->loadNextPage();
    settle();
    EXPECT_EQ(lastAsked("trade_goods_list_v2", "page"), "3");
    // There are 14 records in all, so page 3 adds none and the loaded ones stay.
    EXPECT_EQ(page->recordAry.size(), 14u);

    // A pull-down drops the reply of the page asked before it.
    TestSupport::putReply(server, "trade_goods_list_v2", TestSupport::ReplyKind::Held);
    page->refreshFirstPage();
    ASSERT_TRUE(server.waitForHeld(1, TestSupport::realWaitDuration()));
    page->refreshFirstPage();
    // The held reply keeps settle from ending.
    ASSERT_TRUE(turnUntil([&] { return page->recordAry.size() == 12; }));
    server.releaseHeld();
    settle();
    // A late reply that was appended would make 24 records.
    EXPECT_EQ(page->recordAry.size(), 12u);
    EXPECT_EQ(page->page(), 1);
    TestSupport::expectRealFlow(server);
}

TEST_F(TradeRecordTest, RefusedListingShowsItsReasonAndItsStateLineOpensTheTradePage)
{
    auto page = openRecords();
    auto refused = row(*page, 713);
    ASSERT_TRUE(refused);
    EXPECT_EQ(refused->stateLab->text().utf8(), "审核未通过");
    // The underline marks the state line as a link; the taps below show that it opens a page for
    // the refused record and not for the delisted one.
    EXPECT_EQ(refused->stateLab->attributedText()->attributesAt(0).underline, true);
    EXPECT_EQ(refused->reasonLab->text().utf8(), "截图与描述不符，请重新上传游戏截图");
    EXPECT_FALSE(refused->reasonLab->isHidden());
    // The table asks for heights by row, so the gid is first turned into its place in the list.
    auto heightOf = [&](std::int32_t gid) {
        const auto all = gids(*page);
        const auto index = std::find(all.begin(), all.end(), gid) - all.begin();
        return *page->heightForRowAtIndexPath(*page->recordTable(), UI::IndexPath::forRow(index, 0));
    };
    // The refused row is 22 higher than the delisted one (175 against 153); it is the one that
    // shows a reason.
    EXPECT_EQ(heightOf(713), 175);
    EXPECT_EQ(heightOf(714), 153);

    ASSERT_TRUE(driver->tap(row(*page, 714)->stateLab));
    settle();
    EXPECT_EQ(driver->topViewController(), page) << "another state line opens nothing";
    ASSERT_TRUE(driver->tap(refused->stateLab));
    settle();
    auto web = std::dynamic_pointer_cast<QJWebVC>(driver->topViewController());
    ASSERT_TRUE(web);
    EXPECT_EQ(web->webURL.utf8(), "https://" + std::string(Sandbox::Hosts::web) + ":" + std::to_string(peer.ports.tls) + "/index.php/gf/trade");
    TestSupport::expectRealFlow(server);
}

TEST_F(TradeRecordTest, DeleteConfirmedAfterAReloadRemovesTheRecordItWasAskedFor)
{
    auto page = openRecords();
    // 714 is delisted, a state that offers the delete button.
    auto delisted = row(*page, 714);
    ASSERT_TRUE(delisted);
    ASSERT_FALSE(delisted->deleteBtn->isHidden());
    ASSERT_TRUE(driver->tap(delisted->deleteBtn));
    settle();
    ASSERT_TRUE(alert());
    EXPECT_EQ(alert()->title().utf8(), "删除后该记录无法恢复，是否确认删除？");

    // The list reloads under the dialog with a new record at the top.
    sql("INSERT INTO trade_goods (gid, gameid, goods_title, goods_pic, goods_price, show_time, seller_uid, status) "
        "VALUES (799, 101, '星河战纪 新号', '', 66, 1797200000, 10001, -2)");
    page->refreshFirstPage();
    settle();
    std::vector<std::int32_t> expected = demo001All;
    expected.insert(expected.begin(), 799);
    ASSERT_EQ(gids(*page), expected);
    answerAlert("确定");
    // The gid the dialog was opened for is sent, not that of whatever now stands on the old row.
    EXPECT_EQ(lastAsked("trade_goods_del", "gid"), "714");
    std::erase(expected, 714);
    EXPECT_EQ(gids(*page), expected);
    EXPECT_EQ(column("SELECT COUNT(*) FROM trade_goods WHERE gid = 714"), 0);
    // The record's pictures are deleted along with it.
    EXPECT_EQ(column("SELECT COUNT(*) FROM trade_goods_pics WHERE gid = 714"), 0);

    // Cancelling the dialog sends nothing.
    ASSERT_TRUE(driver->tap(row(*page, 799)->deleteBtn));
    settle();
    answerAlert("取消");
    // The one request is still the confirmed delete of 714.
    EXPECT_EQ(requests("trade_goods_del").size(), 1u);
    TestSupport::expectRealFlow(server);
}

TEST_F(TradeRecordTest, BuyerCancelsTheUnpaidOrderAndTheListingIsBackOnSale)
{
    logIn("demo002", "demo456");
    order(711);
    auto page = openRecords();
    auto ordered = row(*page, 711);
    ASSERT_TRUE(ordered);
    // For the buyer of an unpaid order this button reads "删除", yet it sends trade_goods_cancel and
    // not trade_goods_del.
    ASSERT_TRUE(driver->tap(ordered->cancelBtn));
    settle();
    answerAlert("确定");
    EXPECT_EQ(lastAsked("trade_goods_cancel", "gid"), "711");
    EXPECT_EQ(gids(*page), (std::vector<std::int32_t> { 716, 715 }));
    EXPECT_EQ(column("SELECT status FROM trade_goods WHERE gid = 711"), 3);
    // Cancelling keeps the order row and marks it, while the listing itself returns to status 3.
    EXPECT_EQ(column("SELECT COUNT(*) FROM trade_orders WHERE gid = 711 AND state = 'cancelled'"), 1);
    TestSupport::expectRealFlow(server);
}

TEST_F(TradeRecordTest, PriceChangeShowsTheNewPriceInPlaceAndAWrongPasswordKeepsTheSheet)
{
    auto page = openRecords();
    ASSERT_TRUE(driver->tap(row(*page, 711)->modifyPriceBtn));
    settle();
    auto sheet = page->priceView;
    ASSERT_TRUE(sheet && sheet->superview());
    // typeText adds to what the field holds, so the old price is emptied first.
    sheet->priceText->setText(Fnd::Str(""));
    // The fraction is there on purpose: the row later reads "￥150", so 150.8 is cut and not
    // rounded to 151.
    ASSERT_TRUE(driver->typeText(sheet->priceText, "150.8"));
    ASSERT_TRUE(driver->typeText(sheet->codeText, "wrong"));
    driver->advance(0.3);
    ASSERT_TRUE(driver->tapText("确定"));
    settle();
    // A wrong password empties the password field and leaves the sheet open. The price stays
    // typed, which is why only the password is entered again below.
    EXPECT_EQ(sheet->codeText->text().utf8(), "");
    EXPECT_TRUE(sheet->superview());

    ASSERT_TRUE(driver->typeText(sheet->codeText, "demo123"));
    driver->advance(0.3);
    // Drops the refused attempt and the opening list from the count, so the last checks see the
    // accepted change alone.
    server.clearRequests();
    ASSERT_TRUE(driver->tapText("确定"));
    settle();
    EXPECT_EQ(lastAsked("trade_modify_goods_price", "gid"), "711");
    driver->advance(0.5);
    settle();
    EXPECT_FALSE(sheet->superview());
    // The row is looked up again by gid and shows the new price without a list reload.
    EXPECT_EQ(row(*page, 711)->numLab->text().utf8(), "￥150");
    EXPECT_TRUE(requests("trade_goods_list_v2").empty()) << "no new list request";
    TestSupport::expectRealFlow(server);
}

TEST_F(TradeRecordTest, DelistDialogIsShortForAListingUnderReviewAndLongOtherwise)
{
    auto page = openRecords();
    // 712 is under review: the question is the alert's title and the message is empty. For 711, on
    // sale, it is the other way round, with a long left-aligned message.
    ASSERT_TRUE(driver->tap(row(*page, 712)->offShelfBtn));
    settle();
    ASSERT_TRUE(alert());
    EXPECT_EQ(alert()->title().utf8(), "确定下架商品吗？");
    EXPECT_EQ(alert()->message().utf8(), "");
    answerAlert("暂不下架");

    ASSERT_TRUE(driver->tap(row(*page, 711)->offShelfBtn));
    settle();
    ASSERT_TRUE(alert());
    EXPECT_EQ(alert()->title().utf8(), "");
    // rfind with position 0 tests the beginning only, so the rest of the long text can change
    // without breaking this test.
    EXPECT_EQ(alert()->message().utf8().rfind("确定要下架商品吗？\n①下架商品后，再次提交出售需等待24小时", 0), 0u);
    EXPECT_EQ(alert()->messageAlignment(), Gfx::TextAlignment::Left);
    answerAlert("暂不下架");
    // Both dialogs were declined, so nothing may have been sent up to here.
    EXPECT_TRUE(requests("trade_goods_off").empty());

    // Confirmed: the row reads "已下架" with edit and delete, without a new list request.
    server.clearRequests();
    ASSERT_TRUE(driver->tap(row(*page, 711)->offShelfBtn));
    settle();
    answerAlert("下架");
    EXPECT_EQ(lastAsked("trade_goods_off", "gid"), "711");
    // Fetched anew, because the row's buttons change with its state.
    auto delisted = row(*page, 711);
    EXPECT_EQ(delisted->stateLab->text().utf8(), "已下架");
    EXPECT_FALSE(delisted->modifyInfoBtn->isHidden());
    EXPECT_FALSE(delisted->deleteBtn->isHidden());
    EXPECT_TRUE(requests("trade_goods_list_v2").empty());
    TestSupport::expectRealFlow(server);
}

TEST_F(TradeRecordTest, RowsOpenTheEditFormAndTheDetailPage)
{
    auto page = openRecords();
    ASSERT_TRUE(driver->tap(row(*page, 714)->modifyInfoBtn));
    driver->advance(0.5);
    settle();
    auto sell = std::dynamic_pointer_cast<TradeSellAccountVC>(navigation->topViewController());
    ASSERT_TRUE(sell);
    // "modify" together with the gid tells the sell form to edit record 714 instead of offering a
    // new account.
    EXPECT_EQ(sell->type().utf8(), "modify");
    EXPECT_EQ(sell->gid(), 714);
    // Back to the records page, as the next tap needs its rows on screen.
    navigation->popViewController(false);
    settle();

    ASSERT_TRUE(driver->tap(row(*page, 713)->titleLab));
    driver->advance(0.5);
    settle();
    auto detail = std::dynamic_pointer_cast<TradeGoodsDetailVC>(navigation->topViewController());
    ASSERT_TRUE(detail);
    EXPECT_EQ(detail->gid, 713);
    EXPECT_EQ(detail->moreFlag, 1);
    TestSupport::expectRealFlow(server);
}

TEST_F(TradeRecordTest, PayingTheOrderMakesItBoughtInPlace)
{
    logIn("demo002", "demo456");
    order(711);
    auto page = openRecords();
    ASSERT_TRUE(driver->tap(row(*page, 711)->payBtn));
    driver->advance(0.5);
    settle();
    auto buy = std::dynamic_pointer_cast<TradeBuyGoodsVC>(navigation->topViewController());
    ASSERT_TRUE(buy);
    ASSERT_TRUE(buy->goodsModel);
    EXPECT_EQ(buy->goodsModel->gid, 711);
    EXPECT_EQ(buy->pic, buy->goodsModel->goods_pic);
    // The records page has to set this callback when it opens the buy page; through it a finished
    // payment gets back to the row.
    ASSERT_TRUE(buy->buySuccess);
    // Called directly instead of paying, so the order stays unpaid in the sandbox. The "已购买" text
    // below therefore comes from the callback and not from a changed server record.
    buy->buySuccess();
    navigation->popViewController(false);
    settle();
    auto bought = row(*page, 711);
    EXPECT_EQ(bought->stateLab->text().utf8().rfind("已购买", 0), 0u);
    EXPECT_FALSE(bought->useBtn->isHidden());
    ASSERT_TRUE(driver->tap(bought->useBtn));
    driver->advance(0.5);
    settle();
    EXPECT_TRUE(std::dynamic_pointer_cast<TradeUseDescriptionVC>(navigation->topViewController()));
    TestSupport::expectRealFlow(server);
}

TEST_F(TradeRecordTest, DeleteAndCancelKeepToTheUsersOwnRecords)
{
    // cancel selects the call: true is the buyer's cancel, false the delete of a record. ok says
    // whether the server should accept it.
    struct Call {
        const char* what;
        bool cancel;
        std::int32_t gid;
        bool ok;
    };
    // All calls run as demo001. The first three must be refused and leave the records alone; only
    // the fourth changes the list, which is why just 715 is missing afterwards.
    const Call calls[] = {
        { "a listing on sale", false, 711, false },
        { "another seller's listing", false, 716, false },
        { "an order that does not exist", true, 711, false },
        { "the seller's sold record", false, 715, true },
    };
    for (const auto& call : calls) {
        std::string state;
        auto done = [&](Fnd::Json&& reply) { state = reply["state"].text(); };
        // These two fail the test at once and leave state empty, so the wait below fails as well
        // and names the call.
        auto login = [](Fnd::Json&&) { ADD_FAILURE() << "no login"; };
        auto failure = [](const HTTPError&) { ADD_FAILURE() << "transport"; };
        if (call.cancel)
            TradeApi::buyerCancelPay(call.gid, done, login, failure);
        else
            TradeApi::deleteGoodsRecord(call.gid, done, login, failure);
        ASSERT_TRUE(turnUntil([&] { return !state.empty(); })) << call.what;
        // Holds both ways: a refusal where ok was expected fails, and so does an ok where a
        // refusal was expected.
        EXPECT_EQ(state == "ok", call.ok) << call.what;
    }
    // The sold record left the seller's list only: its buyer still has it.
    auto seller = openRecords();
    std::vector<std::int32_t> left = demo001All;
    std::erase(left, 715);
    EXPECT_EQ(gids(*seller), left);
    navigation->popViewController(false);
    settle();
    // The same sandbox data is now read as the buyer, whose list still has 715.
    logIn("demo002", "demo456");
    auto buyer = openRecords();
    EXPECT_EQ(gids(*buyer), (std::vector<std::int32_t> { 716, 715 }));
    TestSupport::expectRealFlow(server);
}

}
}
