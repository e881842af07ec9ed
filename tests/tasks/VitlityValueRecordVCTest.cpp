/*
 * Checks the page that lists a user's vitality changes: paging, failed and refused replies, the
 * note bubble and the pop after a given-up login. The tests seed rows in the sandbox or set a
 * special reply, then compare the page's rows, controls and logged requests. The page loads when
 * it opens, so rows and replies for that first load must be in place before it.
 */
#include "kernel/models/OrderModel.h"
#include "kernel/base/BaseNavVC.h"
#include "screenparts/lists/OrderCell.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Label.h"
#include "platform/ui/RefreshFooter.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TableView.h"
#include "platform/ui/Window.h"
#include "tasks/VitlityValueRecordVC.h"
#include "tests/payment/LedgerFixture.h"
#include "tests/support/RealFlow.h"
#include "tests/support/RealWait.h"
#include "tests/support/ReplyKind.h"

#include <string>
#include <vector>

namespace LedgerTests {

namespace {

    // Replaces demo001's vitality changes by `count` rows, newest first: "+1" ... "+count".
    std::string vitalityRows(int count)
    {
        // Old rows are cleared first so that the page holds exactly the seeded ones. Zero needs
        // its own return: the recursive query below emits its starting row 1 before testing the
        // limit, so it would still insert "+1".
        const std::string clear = "DELETE FROM vitality_entries WHERE uid = 10001;";
        if (count == 0)
            return clear;
        // The time falls as i rises, which puts "+1" first in a newest-first list: with a count of
        // 3, the rows "+1", "+2" and "+3" get the times 1709000000 − 1, − 2 and − 3.
        return clear + "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < "
            + std::to_string(count)
            + ") INSERT INTO vitality_entries (uid, add_time, amount, type_name) SELECT 10001, 1709000000 - i, '+' || i, '每日签到' FROM n;";
    }

}

class VitlityValueRecordVCTest : public LedgerFixture {
protected:
    std::shared_ptr<VitlityValueRecordVC> open()
    {
        auto page = VitlityValueRecordVC::make();
        push(page);
        return page;
    }
    static bool loadMoreShown(const VitlityValueRecordVC& page) { return !page.orderTable()->refreshFooter()->isHidden(); }
    static std::vector<std::string> amounts(const VitlityValueRecordVC& page)
    {
        std::vector<std::string> found;
        for (const auto& model : page.orderAry)
            found.push_back(model->jiapingtaibi.utf8());
        return found;
    }
    // Lays the table out before asking for the cell. A row without a cell, or with another cell
    // type, gives null, so check the result before reading it.
    std::shared_ptr<OrderCell> cell(const VitlityValueRecordVC& page, int row)
    {
        page.orderTable()->layoutIfNeeded();
        return std::dynamic_pointer_cast<OrderCell>(page.orderTable()->cellForRowAtIndexPath(UI::IndexPath::forRow(row, 0)));
    }
};

TEST_F(VitlityValueRecordVCTest, ListsTheUsersChangesTwelveAPage)
{
    auto page = open();
    EXPECT_EQ(page->title().utf8(), "活力值明细");
    for (const char* column : { "时间", "活力值", "备注" })
        EXPECT_TRUE(driver->viewWithText(column)) << column;
    auto asked = requests("community_actnum_balance");
    ASSERT_EQ(asked.size(), 1u);
    ASSERT_TRUE(asked[0].decoded);
    EXPECT_EQ(asked[0].decoded->value("page"), "1");
    EXPECT_EQ(asked[0].decoded->value("pagecount"), "12");

    // demo001 has fourteen changes; demo002's are not among them.
    ASSERT_EQ(page->orderAry.size(), 12u);
    // Twelve of the fourteen rows fill the first page, so load-more stays; the second page brings
    // 12 + 2 = 14 rows and, being short, hides it.
    EXPECT_TRUE(loadMoreShown(*page));
    EXPECT_EQ(page->orderAry[1]->jiapingtaibi.utf8(), "-1");
    EXPECT_EQ(page->orderAry[1]->remark.utf8(), "违规扣除");
    EXPECT_EQ(page->orderAry[1]->content.utf8(), "点评内容与游戏无关，扣除1点活力值");
    auto second = cell(*page, 1);
    ASSERT_TRUE(second);
    EXPECT_EQ(second->amountLabel()->text().utf8(), "-1");
    EXPECT_FALSE(second->noteArrow()->isHidden());
    EXPECT_TRUE(cell(*page, 0)->noteArrow()->isHidden());

    page->loadNextPage();
    settle();
    EXPECT_EQ(requests("community_actnum_balance").back().decoded->value("page"), "2");
    EXPECT_EQ(page->orderAry.size(), 14u);
    EXPECT_FALSE(loadMoreShown(*page));
    EXPECT_EQ(page->orderAry.back()->remark.utf8(), "完成新手任务");

    // A pull-down starts again from the first page.
    page->refreshFirstPage();
    settle();
    EXPECT_EQ(page->orderAry.size(), 12u);
    EXPECT_EQ(page->page, 1);
    TestSupport::expectRealFlow(server);
}

TEST_F(VitlityValueRecordVCTest, AFullPageKeepsLoadMoreAShortOneHidesItAndNoListShowsThePicture)
{
    // Twelve rows are a full page even when nothing follows them, so load-more stays at 12 and
    // goes at 11. Of the three cases only 0 rows shows the picture.
    struct Case {
        int rows;
        std::size_t shown;
        bool loadMore;
        bool picture;
    };
    for (const Case& c : { Case { 12, 12, true, false }, Case { 11, 11, false, false }, Case { 0, 0, false, true } }) {
        SCOPED_TRACE(c.rows);
        sql(vitalityRows(c.rows));
        auto page = open();
        EXPECT_EQ(page->orderAry.size(), c.shown);
        EXPECT_EQ(loadMoreShown(*page), c.loadMore);
        EXPECT_EQ(page->orderTable()->tableFooterView() == page->footView(), c.picture);
        navigation->popViewController(false);
        settle();
    }

    // Before the first reply, and after a first page that fails: no rows and no picture, the
    // load-more control as the page built it.
    sql(vitalityRows(12));
    for (const TestSupport::Reply& reply : { TestSupport::ReplyKind::Held, TestSupport::ReplyKind::ServerError }) {
        TestSupport::putReply(server, "community_actnum_balance", reply);
        auto page = VitlityValueRecordVC::make();
        // Pushed directly and not through open(), after which the other tests find the rows
        // already loaded: the held case must see the page before its reply.
        navigation->pushViewController(page, false);
        if (reply.isHeld()) {
            // A held reply gives nothing to settle on, so the test waits until the request has
            // reached the server.
            ASSERT_TRUE(server.waitForHeld(1, TestSupport::realWaitDuration()));
        } else {
            settle();
        }
        EXPECT_TRUE(page->orderAry.empty());
        EXPECT_TRUE(loadMoreShown(*page));
        EXPECT_NE(page->orderTable()->tableFooterView(), page->footView());
        server.releaseHeld();
        settle();
        // The release brings the held page its 12 rows; the failed page stays at 0, because it
        // does not ask again by itself.
        EXPECT_EQ(page->orderAry.size(), reply.isHeld() ? 12u : 0u);
        navigation->popViewController(false);
        settle();
    }
    TestSupport::expectRealFlow(server);
}

TEST_F(VitlityValueRecordVCTest, AFailedLoadMoreIsAskedForAgain)
{
    sql(vitalityRows(30));
    auto page = open();
    // The error meets one request only, so the second call gets a normal reply. The page number
    // must stay at 1 after the failure, or the retry would ask for page 3 and lose rows 13 to 24.
    TestSupport::putReply(server, "community_actnum_balance", TestSupport::ReplyKind::ServerError);
    page->loadNextPage();
    settle();
    EXPECT_EQ(page->orderAry.size(), 12u);
    EXPECT_EQ(page->page, 1);

    page->loadNextPage();
    settle();
    EXPECT_EQ(requests("community_actnum_balance").back().decoded->value("page"), "2");
    EXPECT_EQ(page->orderAry.size(), 24u);
    EXPECT_EQ(page->orderAry[12]->jiapingtaibi.utf8(), "+13") << "no page skipped";

    // A refused page keeps the rows, shows the message and is asked for again too.
    answer("community_actnum_balance", R"({"state":"error","msg":"系统繁忙"})");
    // With 24 rows loaded this asks for the third page, and the refusal must leave the number at
    // 2.
    page->loadNextPage();
    settle();
    EXPECT_EQ(page->orderAry.size(), 24u);
    EXPECT_EQ(page->page, 2);
    ASSERT_FALSE(toasts().empty());
    EXPECT_EQ(toasts().back(), "系统繁忙");
    TestSupport::expectRealFlow(server);
}

TEST_F(VitlityValueRecordVCTest, ARowWithANoteOpensItsBubbleUpwardsInTheLowest250Points)
{
    auto page = open();
    const double height = UI::Screen::main().height();
    ASSERT_EQ(page->orderAry.size(), 12u);
    struct Case {
        int row;
        const char* note;
    };
    // Row 1 lies high on the screen, row 10 in its lowest 250 points.
    for (const Case& c : { Case { 1, "点评内容与游戏无关，扣除1点活力值" }, Case { 10, "《苍穹之翼》点评被评为优质点评" } }) {
        SCOPED_TRACE(c.row);
        auto row = cell(*page, c.row);
        ASSERT_TRUE(row);
        // The row's frame is in the table's coordinates, so it is converted to the page's view
        // before being compared with the screen height.
        const double y = page->orderTable()->convertRectTo(row->frame(), page->view().get()).y();
        const bool upwards = y > height - 250;
        EXPECT_EQ(upwards, c.row == 10) << y;
        ASSERT_TRUE(driver->tap(row));
        settle();
        ASSERT_TRUE(page->tipView());
        EXPECT_EQ(page->tipLabel()->text().utf8(), c.note);
        EXPECT_EQ(page->tipLabel()->backgroundColor(), Gfx::Color::rgb(0xFFE6BC));
        EXPECT_EQ(page->tipLabel()->textColor(), Gfx::Color::rgb(0xCE8225));
        EXPECT_DOUBLE_EQ(page->tipView()->frame().y(), upwards ? y - 30 : y + 30);
        EXPECT_EQ(page->tipArrow()->image(), UI::Image::named(upwards ? "bt_arr_yellow2" : "bt_arr_yellow1"));
        // Upwards the arrow hangs at the label's bottom edge; downwards it sits at the top, at 0.
        EXPECT_DOUBLE_EQ(page->tipArrow()->frame().y(), upwards ? page->tipLabel()->frame().maxY() : 0);
        auto mask = page->mask();
        ASSERT_TRUE(driver->tap(mask));
        settle();
        EXPECT_FALSE(page->tipView());
    }
    // A row without a note opens nothing.
    ASSERT_TRUE(driver->tap(cell(*page, 0)));
    settle();
    EXPECT_FALSE(page->tipView());
    TestSupport::expectRealFlow(server);
}

// A login the user gives up on takes the page off the stack with the pop animation.
TEST_F(VitlityValueRecordVCTest, AGivenUpLoginPopsThePageAnimated)
{
    auto page = open();
    // The callback is called directly, without a login screen. The transition must still be
    // running right after it; advancing the driver by one second lets the animation end before the
    // stack is read.
    page->loginFail();
    EXPECT_TRUE(navigation->isTransitioning()) << "animated";
    driver->advance(1);
    settle();
    EXPECT_FALSE(navigation->isTransitioning());
    EXPECT_NE(navigation->topViewController(), page);
}

}
