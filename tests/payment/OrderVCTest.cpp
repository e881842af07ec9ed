/*
 * Drives the ledger page, OrderVC, through its coin and points ledgers, its income and expense
 * tabs, paging, refused or late replies, and the note bubble. A test usually prepares rows or a
 * canned reply, opens the page, which loads its first page of up to 12 rows, and then compares
 * orderAry, the visible controls and the recorded requests. Tests that need replies out of order
 * hold one at the server and wait with turnUntil, then release it and settle to see what the late
 * reply does.
 */
#include "kernel/models/OrderModel.h"
#include "kernel/util/ToolClass.h"
#include "screenparts/lists/OrderCell.h"
#include "payment/OrderVC.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/RefreshFooter.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TableView.h"
#include "sandbox/Database.h"
#include "sandbox/HandlerRegistry.h"
#include "sandbox/actions/LedgerActions.h"
#include "tests/payment/LedgerFixture.h"
#include "tests/support/RealFlow.h"
#include "tests/support/ReplyKind.h"

#include <chrono>
#include <string>
#include <vector>

namespace LedgerTests {

namespace {

    // Replaces demo001's coin income by `count` rows, newest first: "+1" ... "+count".
    std::string coinIncomeRows(int count)
    {
        // The time falls as the amount rises, so with 24 rows the first page holds "+1" to "+12"
        // and the second "+13" to "+24". The recursion starts from an unconditional row, so count
        // must be at least 1: 0 would still insert "+1". Expense rows and other users' rows are
        // left alone.
        return "DELETE FROM ledger_entries WHERE uid = 10001 AND ledger = 'gold' AND direction = 1;"
               "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < "
            + std::to_string(count)
            + ") INSERT INTO ledger_entries (uid, ledger, direction, logtime, amount, remark) "
              "SELECT 10001, 'gold', 1, 1709000000 - i, '+' || i, '平台币充值' FROM n;";
    }

}

// Adds to the fixture what the tests need to open the page and read its rows, footer and cells.
class OrderVCTest : public LedgerFixture {
protected:
    // Mode 0 leaves the page as made, on the coin ledger; the points tests pass 1. On return the
    // first reply has been handled, unless it is held.
    std::shared_ptr<OrderVC> open(std::int32_t mode = 0)
    {
        auto page = OrderVC::make();
        // The mode must be set before the push, since pushing makes the page load and the mode
        // decides which action it asks.
        if (mode != 0)
            page->setGoldOrPoint(mode);
        push(page);
        return page;
    }
    static std::vector<std::string> amounts(const OrderVC& page)
    {
        std::vector<std::string> found;
        // Both ledgers put their amount in this field, so the helper serves either one.
        for (const auto& model : page.orderAry)
            found.push_back(model->jiapingtaibi.utf8());
        return found;
    }
    static bool loadMoreShown(const OrderVC& page) { return !page.orderTable()->refreshFooter()->isHidden(); }
    // Gives null when the row has no cell or the cell is of another type, so callers assert on it
    // before reading labels.
    std::shared_ptr<OrderCell> cell(const OrderVC& page, int row)
    {
        // Brings the table up to date with the current rows before a cell is asked for.
        page.orderTable()->layoutIfNeeded();
        return std::dynamic_pointer_cast<OrderCell>(page.orderTable()->cellForRowAtIndexPath(UI::IndexPath::forRow(row, 0)));
    }
};

TEST_F(OrderVCTest, CoinLedgerListsThisUsersRowsPageByPage)
{
    auto page = open();
    EXPECT_EQ(page->title().utf8(), "充值明细");
    EXPECT_TRUE(driver->viewWithText("钱包"));
    // The column titles stand right above the table, from edge to edge as it does.
    const Gfx::Rect bar = page->jbView()->frame();
    const Gfx::Rect table = page->orderTable()->frame();
    EXPECT_EQ(bar.maxY(), table.minY());
    EXPECT_EQ(bar.minX(), table.minX());
    EXPECT_EQ(bar.maxX(), table.maxX());
    // Opening the page sends exactly one request: income is type 1, and pages count from 1.
    auto asked = requests("gold_record");
    ASSERT_EQ(asked.size(), 1u);
    ASSERT_TRUE(asked[0].decoded);
    EXPECT_EQ(asked[0].decoded->value("type"), "1");
    EXPECT_EQ(asked[0].decoded->value("page"), "1");
    EXPECT_EQ(asked[0].decoded->value("pagecount"), "12");

    // demo001 has fourteen coin income rows; demo002's "+1280" is not among them.
    ASSERT_EQ(page->orderAry.size(), 12u);
    // The first reply was full, 12 of 12, so more rows may follow.
    EXPECT_TRUE(loadMoreShown(*page));
    EXPECT_TRUE(page->noneImg()->isHidden());
    auto first = cell(*page, 0);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->remarkLabel()->text().utf8(), page->orderAry[0]->remark.utf8());
    const std::string stamp = ToolClass::getDateFromTimestamp(page->orderAry[0]->logtime, "yyyy/MM/dd HH:mm:ss");
    // The stamp is split at its blank, the date in one label and the time in the other.
    EXPECT_EQ(first->dateLabel()->text().utf8() + " " + first->timeLabel()->text().utf8(), stamp);
    EXPECT_EQ(first->dateLabel()->text().utf8(), "2024/02/28");

    // The second page brings the remaining 2 of the 14 rows. Being short of 12, it also hides the
    // footer.
    page->loadNextPage();
    settle();
    EXPECT_EQ(requests("gold_record").back().decoded->value("page"), "2");
    EXPECT_EQ(page->orderAry.size(), 14u);
    EXPECT_FALSE(loadMoreShown(*page));
    for (const auto& amount : amounts(*page))
        EXPECT_NE(amount, "+1280");
    TestSupport::expectRealFlow(server);
}

TEST_F(OrderVCTest, RowsThatOtherSandboxCodeAddsShowInTheirTab)
{
    // The times are later than those of the sample rows, so each added row should lead its tab.
    // The third belongs to another user and is the newest of all: if rows were not filtered by
    // user, "+9" would come first in the income tab.
    server.withDatabase([](Sandbox::Database& database) {
        Sandbox::LedgerActions::addCoinRow(database, { 10001, true, 1709300000, "+600", "60.00", "平台币充值", "银联卡充值60元", 1 });
        Sandbox::LedgerActions::addCoinRow(database, { 10001, false, 1709300100, "-60", "", "星河战纪", "", 1 });
        Sandbox::LedgerActions::addCoinRow(database, { 10002, true, 1709300200, "+9", "0.90", "平台币充值", "", 1 });
    });
    auto page = open();
    ASSERT_FALSE(page->orderAry.empty());
    EXPECT_EQ(page->orderAry[0]->jiapingtaibi.utf8(), "+600");
    EXPECT_EQ(page->orderAry[0]->order_total.utf8(), "60.00");
    EXPECT_EQ(page->orderAry[0]->content.utf8(), "银联卡充值60元");
    // The page opens on income; the tap fetches the expense tab, where the added "-60" leads.
    ASSERT_TRUE(driver->tap(page->outBtn()));
    settle();
    ASSERT_FALSE(page->orderAry.empty());
    EXPECT_EQ(page->orderAry[0]->jiapingtaibi.utf8(), "-60");
}

// The footer depends on the size of the reply, not on what the server has left: 12 rows fill the
// page and keep it, though nothing follows, while 11 hide it. Of 13 rows the first page shows 12.
TEST_F(OrderVCTest, AFullPageKeepsLoadMoreAndAShortOneHidesIt)
{
    struct Case {
        int rows;
        bool loadMore;
    };
    for (const Case& c : { Case { 12, true }, Case { 11, false }, Case { 13, true } }) {
        SCOPED_TRACE(c.rows);
        sql(coinIncomeRows(c.rows));
        auto page = open();
        EXPECT_EQ(page->orderAry.size(), std::min<size_t>(c.rows, 12));
        EXPECT_EQ(loadMoreShown(*page), c.loadMore);
        // Back to the root, so that the next case opens a new page on its own rows.
        navigation->popViewController(false);
        settle();
    }
}

TEST_F(OrderVCTest, SwitchingTabsWhileAPageLoadsNeverMixesRows)
{
    sql(coinIncomeRows(24));
    auto page = open();
    page->loadNextPage();
    settle();
    ASSERT_EQ(page->orderAry.size(), 24u);

    // The income refresh is held; the expense tab is tapped meanwhile and answered first.
    TestSupport::putReply(server, "gold_record", TestSupport::ReplyKind::Held);
    page->refreshFirstPage();
    // The income request must have reached the server before the tap; otherwise the expense
    // request could be the one that is held.
    ASSERT_TRUE(turnUntil([&] { return server.heldCount() == 1; }));
    EXPECT_EQ(page->orderAry.size(), 24u) << "the rows stay until a reply replaces them";
    ASSERT_TRUE(driver->tap(page->outBtn()));
    // The held income reply is still outstanding here. The hold covers just that one request, so
    // the expense reply comes through with its 5 rows.
    ASSERT_TRUE(turnUntil([&] { return page->orderAry.size() == 5; })) << "the expense reply replaced the 24 income rows";
    // The income reply now arrives late, when the other tab is showing, and must change neither
    // the rows nor the tab.
    server.releaseHeld();
    settle();

    for (const auto& amount : amounts(*page))
        EXPECT_EQ(amount.substr(0, 1), "-") << "an income row in the expense tab";
    EXPECT_EQ(page->orderAry.size(), 5u);
    EXPECT_EQ(page->inOrOut, 2);
    auto asked = requests("gold_record");
    // Opening, the second page, the held refresh and the expense tab make four requests.
    ASSERT_GE(asked.size(), 4u);
    EXPECT_EQ(asked.back().decoded->value("type"), "2");
    EXPECT_EQ(asked.back().decoded->value("page"), "1");
    EXPECT_EQ(page->outBtn()->currentTitleColor(), Gfx::Color::rgb(0x288DFF));
    EXPECT_EQ(page->inBtn()->currentTitleColor(), Gfx::Color::rgb(0x333333));
    TestSupport::expectRealFlow(server);
}

TEST_F(OrderVCTest, AHeldLoadMoreIsDroppedByARefreshAndLoadMoreWaitsForIt)
{
    sql(coinIncomeRows(24));
    auto page = open();
    TestSupport::putReply(server, "gold_record", TestSupport::ReplyKind::Held);
    page->loadNextPage();
    ASSERT_TRUE(turnUntil([&] { return server.heldCount() == 1; }));
    page->loadNextPage();
    // The page number goes up when the request is sent, not when its reply comes. The refused
    // second call leaves it at 2.
    EXPECT_EQ(page->page, 2) << "a second load-more waits while a page is in flight";

    // A newer row makes the refreshed first page tell itself apart.
    sql("INSERT INTO ledger_entries (uid, ledger, direction, logtime, amount, remark) VALUES (10001, 'gold', 1, 1709000001, '+0', '平台币充值')");
    // A refresh, unlike a second load-more, does not wait for the page in flight. Its time puts
    // the new row ahead of "+1", so "+0" in front proves that the refreshed list has arrived.
    page->refreshFirstPage();
    ASSERT_TRUE(turnUntil([&] { return page->orderAry.front()->jiapingtaibi.utf8() == "+0"; }));
    server.releaseHeld();
    settle();
    // Opening, the held second page and the refresh: the load-more that had to wait sent nothing.
    EXPECT_EQ(requests("gold_record").size(), 3u);
    // Had the late reply been appended, there would be 24 rows.
    ASSERT_EQ(page->orderAry.size(), 12u);
    EXPECT_EQ(page->orderAry.front()->jiapingtaibi.utf8(), "+0") << "the page-2 reply came after the refresh and is dropped";
    EXPECT_EQ(page->page, 1);
}

// Both replies leave orderAry empty, so the page must tell them apart by the kind of data: an
// empty list keeps the table, while text in place of a list hides it and shows the picture.
TEST_F(OrderVCTest, AnEmptyListAndNoListLookDifferent)
{
    struct Case {
        const char* data;
        bool listShown;
        bool pictureShown;
    };
    for (const Case& c : { Case { "[]", true, false }, Case { "\"\"", false, true } }) {
        SCOPED_TRACE(c.data);
        // The data is spliced in as raw JSON, which is why the text case carries its own quotes.
        answer("gold_record", std::string(R"({"state":"ok","msg":"","data":)") + c.data + "}");
        auto page = open();
        EXPECT_TRUE(page->orderAry.empty());
        EXPECT_EQ(!page->orderTable()->isHidden(), c.listShown);
        EXPECT_EQ(!page->noneImg()->isHidden(), c.pictureShown);
        EXPECT_FALSE(loadMoreShown(*page));
        navigation->popViewController(false);
        settle();
    }
}

TEST_F(OrderVCTest, ARefusedPageKeepsTheRowsAndIsAskedForAgain)
{
    sql(coinIncomeRows(24));
    auto page = open();
    // Fetched before answer puts the refusing handler in its place, to be added back below.
    auto real = server.handlers().find("gold_record");
    ASSERT_TRUE(real);
    answer("gold_record", R"({"state":"error","msg":"系统繁忙"})");
    page->loadNextPage();
    settle();
    EXPECT_EQ(page->orderAry.size(), 12u);
    EXPECT_EQ(toasts(), std::vector<std::string> { "系统繁忙" });
    // The refusal takes the page number back from 2 to 1, so that the next load-more asks for page
    // 2 again and does not skip to 3.
    EXPECT_EQ(page->page, 1);

    server.handlers().add("gold_record", *real);
    // Without this the refused request for page 2 would still be in the log and could satisfy the
    // check below.
    server.clearRequests();
    page->loadNextPage();
    settle();
    ASSERT_FALSE(requests("gold_record").empty());
    EXPECT_EQ(requests("gold_record").back().decoded->value("page"), "2");
    EXPECT_EQ(page->orderAry.size(), 24u);
}

TEST_F(OrderVCTest, PointsLedgerReadsItsOwnFields)
{
    // Time and amount come once as a number and once as text, and both forms must be read alike.
    // The type name becomes the row's remark, and the reply's remark becomes its note.
    answer("community_integral_balance",
        R"({"state":"ok","msg":"","data":[{"add_time":1709251200,"amount":50,"type_name":"每日签到","remark":""},)"
        R"({"add_time":"1709164800","amount":"-20","type_name":"幸运转盘","remark":"抽奖一次"}]})");
    auto page = open(1);
    EXPECT_EQ(page->title().utf8(), "积分明细");
    EXPECT_TRUE(driver->viewWithText("积分"));
    EXPECT_TRUE(requests("gold_record").empty());
    auto asked = requests("community_integral_balance");
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].decoded->value("type"), "1");
    EXPECT_EQ(asked[0].decoded->value("pagecount"), "12");
    ASSERT_EQ(page->orderAry.size(), 2u);
    EXPECT_EQ(amounts(*page), (std::vector<std::string> { "50", "-20" }));
    EXPECT_EQ(page->orderAry[0]->logtime, 1709251200);
    EXPECT_EQ(page->orderAry[1]->logtime, 1709164800);
    EXPECT_EQ(page->orderAry[1]->remark.utf8(), "幸运转盘");
    EXPECT_EQ(page->orderAry[1]->content.utf8(), "抽奖一次");
    // The arrow marks a row that has a note; the first row's is empty.
    EXPECT_TRUE(cell(*page, 0)->noteArrow()->isHidden());
    EXPECT_FALSE(cell(*page, 1)->noteArrow()->isHidden());
}

TEST_F(OrderVCTest, ThePointsLedgerOfTheSandboxIsPerUser)
{
    // No canned reply here: the rows are the sandbox's own, six of income and, after the tap,
    // three of expense.
    auto page = open(1);
    ASSERT_EQ(page->orderAry.size(), 6u);
    EXPECT_EQ(page->orderAry[0]->jiapingtaibi.utf8(), "50");
    ASSERT_TRUE(driver->tap(page->outBtn()));
    settle();
    EXPECT_EQ(amounts(*page), (std::vector<std::string> { "-100", "-20", "-60" }));
    TestSupport::expectRealFlow(server);
}

TEST_F(OrderVCTest, ARowWithANoteOpensABubbleThatTheMaskCloses)
{
    answer("gold_record", R"({"state":"ok","msg":"","data":[)"
                          R"({"logtime":1709251200,"jiapingtaibi":"+5","remark":"活动","content":""},)"
                          R"({"logtime":1709251100,"jiapingtaibi":"+6","remark":"活动","content":"登录赠送"}]})");
    auto page = open();
    ASSERT_EQ(page->orderAry.size(), 2u);
    ASSERT_TRUE(cell(*page, 0));
    ASSERT_TRUE(driver->tap(cell(*page, 0)));
    settle();
    EXPECT_FALSE(page->tipView()) << "a row without a note opens nothing";
    EXPECT_TRUE(cell(*page, 0)->noteArrow()->isHidden());

    ASSERT_TRUE(cell(*page, 1));
    ASSERT_TRUE(driver->tap(cell(*page, 1)));
    settle();
    ASSERT_TRUE(page->tipView());
    // Taken while the bubble is open, since the tap on it is what closes the bubble.
    auto mask = page->mask();
    ASSERT_TRUE(mask);
    EXPECT_EQ(page->tipLabel()->text().utf8(), "登录赠送");
    // The label is as high as its text plus 10, but at least 40.
    EXPECT_DOUBLE_EQ(page->tipLabel()->frame().height(), 40) << "a one-line note: the least height";
    ASSERT_TRUE(driver->tap(mask));
    settle();
    EXPECT_FALSE(page->tipView());
    EXPECT_FALSE(driver->viewWithText("登录赠送"));
}

TEST_F(OrderVCTest, TheBubbleOpensUpwardsNearTheBottomAndGrowsWithItsText)
{
    const std::string longNote(60, 'x');
    answer("gold_record", R"({"state":"ok","msg":"","data":[{"logtime":1709251200,"jiapingtaibi":"+5","remark":"活动","content":")"
            + longNote + R"("}]})");
    auto page = open();
    const double width = UI::Screen::main().width();
    const double height = UI::Screen::main().height();
    const Gfx::Size text = ToolClass::getSpaceLabelHeight(Fnd::Json(longNote), Gfx::Font::system(13), width - 40, 0.5, 0);
    // With 30 or less the least height of 40 would apply, and the checks on growth below would
    // prove nothing.
    ASSERT_GT(text.height + 10, 40) << "the note takes several lines";

    struct Case {
        double y;
        bool upwards;
    };
    // The two last cases sit on either side of the limit: a row at height - 250 still opens
    // downwards, one point lower it opens upwards. On a screen 800 high that is 550 and 551.
    for (const Case& c : { Case { 200, false }, Case { height - 250, false }, Case { height - 249, true } }) {
        SCOPED_TRACE(c.y);
        // The row's frame is passed in by hand, so its position need not match where the table has
        // the row.
        page->addTipView(UI::IndexPath::forRow(0, 0), { 0, c.y, width, 50 });
        ASSERT_TRUE(page->tipView());
        EXPECT_DOUBLE_EQ(page->tipLabel()->frame().height(), text.height + 10);
        // The bubble is 5 higher than its label, the room the arrow needs. Opening downwards, the
        // arrow is at 0 and the label at 5; upwards, the label is at 0 and the arrow below it at
        // text height + 10.
        EXPECT_DOUBLE_EQ(page->tipView()->frame().height(), text.height + 15);
        // The offset is 30 either way: a row at 200 puts the bubble at 230.
        EXPECT_DOUBLE_EQ(page->tipView()->frame().y(), c.upwards ? c.y - 30 : c.y + 30);
        EXPECT_DOUBLE_EQ(page->tipArrow()->frame().y(), c.upwards ? text.height + 10 : 0);
        EXPECT_DOUBLE_EQ(page->tipLabel()->frame().y(), c.upwards ? 0 : 5);
        EXPECT_EQ(page->tipArrow()->image(), UI::Image::named(c.upwards ? "bt_arr_yellow2" : "bt_arr_yellow1"));
        // Closes the bubble, so that the next case starts without one.
        page->maskClick();
    }
}

// An ended session during load-more is handled like a refusal as far as the list goes: the rows
// stay and the page number returns to 1. In addition a login screen comes up on top.
TEST_F(OrderVCTest, AnEndedSessionOpensTheLoginAndKeepsTheList)
{
    auto page = open();
    ASSERT_EQ(page->orderAry.size(), 12u);
    answer("gold_record", R"({"state":"no_login","msg":"","data":""})");
    page->loadNextPage();
    settle();
    EXPECT_EQ(page->orderAry.size(), 12u);
    EXPECT_EQ(page->page, 1);
    auto top = driver->topViewController();
    ASSERT_TRUE(top);
    const std::string name = top->className();
    // Either login screen will do; the name is printed if it is neither.
    EXPECT_TRUE(name == "LoginVC" || name == "MobileRegisterVC") << name;
}

}
