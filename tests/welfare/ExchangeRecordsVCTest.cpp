/*
 * Drives the exchange-records page against the sandbox server and checks its list, its message for
 * a user without exchanges and its look around held, failed and refused replies. A test picks the
 * user, pushes the page and, once the run loop has settled, reads the page's records and views.
 * Replies that are to differ from the sandbox's own are set before the push, because the push is
 * what sends the request. Where a test shows several pages in turn, it pops one before it sets up
 * the reply for the next.
 */
#include "kernel/base/BaseNavVC.h"
#include "kernel/util/ToolClass.h"
#include "platform/render/AttributedText.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/RefreshHeader.h"
#include "platform/ui/TableView.h"
#include "tests/support/RealFlow.h"
#include "tests/payment/LedgerFixture.h"
#include "tests/support/ReplyKind.h"
#include "welfare/ExchangeRecordsCell.h"
#include "welfare/ExchangeRecordsVC.h"

#include <string>

namespace LedgerTests {

class ExchangeRecordsVCTest : public LedgerFixture {
protected:
    std::shared_ptr<ExchangeRecordsVC> open(const std::string& user)
    {
        if (user != "demo001") // logged in by the fixture
            logIn(user, "demo456");
        auto page = ExchangeRecordsVC::make();
        push(page);
        return page;
    }
};

TEST_F(ExchangeRecordsVCTest, ListsTheUsersExchangesNewestFirst)
{
    auto page = open("demo002");
    EXPECT_EQ(page->title().utf8(), "兑换记录");
    ASSERT_EQ(requests("user_gift_code_record").size(), 1u);
    ASSERT_EQ(page->recordAry.size(), 3u);
    EXPECT_TRUE(page->tipLabel()->isHidden());
    EXPECT_FALSE(page->recordTable()->isHidden());
    page->recordTable()->layoutIfNeeded();
    auto cell = std::dynamic_pointer_cast<ExchangeRecordsCell>(page->recordTable()->cellForRowAtIndexPath(UI::IndexPath::forRow(0, 0)));
    ASSERT_TRUE(cell);
    EXPECT_EQ(cell->contentLab()->text().utf8(), "兑换奖励：会员体验卡3天");
    ASSERT_TRUE(cell->contentLab()->attributedText());
    // Index 4 is the colon that closes the five-character prefix, so the prefix carries its own
    // grey. The blue checked next is the label's own colour, left for the reward's name.
    EXPECT_EQ(cell->contentLab()->attributedText()->attributesAt(4).color, Gfx::Color::rgb(0x333333));
    EXPECT_EQ(cell->contentLab()->textColor(), Gfx::Color::rgb(0x288DFF));
    // "addtime" comes as text and is read as seconds.
    EXPECT_EQ(cell->timeLab()->text().utf8(), "兑换时间：" + ToolClass::getDateFromTimestamp(1709000000, "yyyy-MM-dd HH:mm:ss"));
    EXPECT_TRUE(driver->viewWithText("已兑换"));
    // The card keeps the same room above and below it in its row.
    const auto card = cell->contentLab()->superview()->frame();
    // With equal gaps y is the gap above and also the gap below, so the row is 2y plus the card: a
    // gap of 10 and a card of 80 need a row of 100.
    EXPECT_DOUBLE_EQ(card.y() * 2 + card.height(), cell->frame().height());

    // Pulling down only ends; nothing is asked again.
    page->recordTable()->refreshHeader()->beginRefreshing();
    settle();
    EXPECT_EQ(requests("user_gift_code_record").size(), 1u);
    TestSupport::expectRealFlow(server);
}

TEST_F(ExchangeRecordsVCTest, NoExchangesShowTheMessageAndNoListChangesNothing)
{
    auto page = open("demo001");
    EXPECT_FALSE(page->tipLabel()->isHidden());
    EXPECT_EQ(page->tipLabel()->text().utf8(), "没有激活码兑换记录！");
    EXPECT_TRUE(page->recordTable()->isHidden());
    TestSupport::expectRealFlow(server);
    navigation->popViewController(false);
    settle();

    // Here "data" is text and not an array. The sandbox's reply for a user without exchanges
    // brings the message and hides the table; a reply that holds no list does neither.
    answer("user_gift_code_record", R"({"state":"ok","msg":"","data":""})");
    auto again = ExchangeRecordsVC::make();
    push(again);
    EXPECT_TRUE(again->tipLabel()->isHidden());
    EXPECT_FALSE(again->recordTable()->isHidden());
    EXPECT_TRUE(again->recordAry.empty());
}

// Until the reply, and after a refused or failed one, the page stays as built: no message, an
// empty table; a refusal shows its message.
TEST_F(ExchangeRecordsVCTest, BeforeAReplyAndAfterAFailureThePageStaysAsBuilt)
{
    logIn("demo002", "demo456");
    TestSupport::putReply(server, "user_gift_code_record", TestSupport::ReplyKind::Held);
    auto page = ExchangeRecordsVC::make();
    // Pushed directly on the navigation stack, so the page can be looked at while its request
    // still waits at the server. The wait below ends once the server holds that one reply.
    navigation->pushViewController(page, false);
    ASSERT_TRUE(turnUntil([&] { return server.heldCount() == 1; }));
    auto asBuilt = [&](const ExchangeRecordsVC& shown) {
        EXPECT_TRUE(shown.tipLabel()->isHidden());
        EXPECT_FALSE(shown.recordTable()->isHidden());
        EXPECT_TRUE(shown.recordAry.empty());
    };
    asBuilt(*page);
    server.releaseHeld();
    settle();
    EXPECT_EQ(page->recordAry.size(), 3u);
    navigation->popViewController(false);
    settle();

    TestSupport::putReply(server, "user_gift_code_record", TestSupport::ReplyKind::ServerError);
    auto failed = ExchangeRecordsVC::make();
    push(failed);
    asBuilt(*failed);
    navigation->popViewController(false);
    settle();

    answer("user_gift_code_record", R"({"state":"error","msg":"系统繁忙","data":[]})");
    auto refused = ExchangeRecordsVC::make();
    push(refused);
    asBuilt(*refused);
    EXPECT_EQ(toasts().back(), "系统繁忙");
}

}
