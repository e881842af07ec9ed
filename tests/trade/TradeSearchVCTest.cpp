/*
 * Drives the game search page against the sandbox server and the stored search history, checking
 * what is asked, listed and remembered. A text change sends a gamelist request for page 1, and its
 * reply fills searchAry; loadMore adds the later pages. Picking a result or a history chip stores
 * the name and hands name and id to the choose callback. The history lives in the DBHelper store
 * and not in the page, so a test fills it before opening the page. Tests of reply order hold one
 * reply, clear the fault so that later requests are answered, act again and then release it.
 */
#include "api/store/DBHelper.h"
#include "kernel/models/GameModel.h"
#include "kernel/base/BaseNavVC.h"
#include "platform/ui/Button.h"
#include "platform/ui/IndexPath.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/RefreshComponent.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TextField.h"
#include "tests/payment/LedgerFixture.h"
#include "tests/support/RealFlow.h"
#include "tests/support/RealWait.h"
#include "tests/support/ReplyKind.h"
#include "trade/TradeSearchVC.h"

#include <chrono>
#include <string>
#include <utility>
#include <vector>

namespace TradeTests {
namespace {

class TradeSearchVCTest : public LedgerTests::LedgerFixture {
protected:
    std::shared_ptr<TradeSearchVC> open()
    {
        auto page = TradeSearchVC::make();
        // Collects every pick in order, so comparing the whole vector also shows that the callback
        // ran exactly once.
        page->setChooseGameClick([this](const Fnd::Str& name, const Fnd::Str& gameid) { chosen.emplace_back(name.utf8(), gameid.utf8()); });
        push(page);
        return page;
    }
    // The order of the pairs sets their age: the last one stored is the newest and comes first on
    // the page.
    static void remember(const std::vector<std::pair<std::string, std::string>>& games)
    {
        DBHelper db;
        for (const auto& [name, gameid] : games)
            db.insertSearchTradeRecord(Fnd::Str(name), Fnd::Str(gameid));
    }
    static int historyCount()
    {
        DBHelper db;
        return db.getSearchTradeRecordCount();
    }
    // Writes each request as text/page, for example "ab/1"; an empty text gives "/1".
    std::vector<std::string> keywords() const
    {
        std::vector<std::string> sent;
        for (const auto& request : requests("gamelist"))
            sent.push_back(request.decoded->value("kw") + "/" + request.decoded->value("page"));
        return sent;
    }
    // Adds to the text already in the field: typing "a", "b" and "c" in turn searches for "a",
    // "ab" and "abc".
    void type(const std::shared_ptr<TradeSearchVC>& page, const std::string& text)
    {
        ASSERT_TRUE(driver->typeText(page->searchField(), text));
    }

    std::vector<std::pair<std::string, std::string>> chosen;
};

// Each character typed asks for page 1 of its text; the "ab" reply, held until after the
// "abc" one, does not replace the results of "abc".
TEST_F(TradeSearchVCTest, LateReplyOfAnOlderTextIsDropped)
{
    // "ab星河" matches "ab" but not "abc", while "abc仙缘" matches both. If the late "ab" reply were
    // taken in, a name without "abc" would enter the results and the loop at the end would catch
    // it.
    sql("UPDATE games SET gamename = 'ab星河' WHERE gameid = 101");
    sql("UPDATE games SET gamename = 'abc仙缘' WHERE gameid = 202");
    auto page = open();
    type(page, "a");
    settle();
    TestSupport::putReply(server, "gamelist", TestSupport::ReplyKind::Held);
    type(page, "b");
    ASSERT_TRUE(server.waitForHeld(1, TestSupport::realWaitDuration()));
    // Lets the "abc" request through while the "ab" reply stays held.
    server.clearFaults();
    type(page, "c");
    ASSERT_TRUE(turnUntil([&] { return !page->searchAry.empty() && page->searchAry[0]->gamename.utf8().find("abc") != std::string::npos; }));
    const auto abc = page->searchAry.size();
    server.releaseHeld();
    // Waits until the held reply has been let go and all three requests are recorded, so the
    // checks below come after the late one.
    ASSERT_TRUE(turnUntil([&] { return server.heldCount() == 0 && requests("gamelist").size() == 3; }));
    settle();
    EXPECT_EQ(keywords(), (std::vector<std::string> { "a/1", "ab/1", "abc/1" }));
    ASSERT_EQ(page->searchAry.size(), abc);
    for (const auto& game : page->searchAry)
        EXPECT_NE(game->gamename.utf8().find("abc"), std::string::npos) << game->gamename.utf8();
    EXPECT_FALSE(page->searchTable()->isHidden());
    EXPECT_TRUE(page->recordView()->isHidden());
    TestSupport::expectRealFlow(server);
}

// The search button with an empty box toasts and sends nothing; emptying the box sends kw "".
TEST_F(TradeSearchVCTest, EmptyTexts)
{
    auto page = open();
    page->searchClick();
    settle();
    EXPECT_TRUE(requests("gamelist").empty());
    EXPECT_EQ(toasts(), (std::vector<std::string> { "请输入游戏名" }));
    type(page, "星");
    // Setting the text sends nothing by itself, so the change handler is called by hand; just two
    // requests are recorded.
    page->searchField()->setText(Fnd::Str(""));
    page->textFieldDidChange();
    settle();
    EXPECT_EQ(keywords(), (std::vector<std::string> { "星/1", "/1" }));
    TestSupport::expectRealFlow(server);
}

// Later pages: one request at a time; a reply without a list hides the footer; a new page-1
// search shows it again.
TEST_F(TradeSearchVCTest, LaterPages)
{
    auto page = open();
    page->textFieldDidChange();
    settle();
    ASSERT_EQ(page->searchAry.size(), 10u);
    TestSupport::putReply(server, "gamelist", TestSupport::ReplyKind::Held);
    page->loadMore();
    ASSERT_TRUE(server.waitForHeld(1, TestSupport::realWaitDuration()));
    server.clearFaults();
    // Page 2 is still in flight, so this call is dropped: "/2" appears once in the keywords and
    // the page number ends at 2.
    page->loadMore();
    server.releaseHeld();
    ASSERT_TRUE(turnUntil([&] { return page->searchAry.size() > 10u; }));
    settle();
    EXPECT_EQ(keywords(), (std::vector<std::string> { "/1", "/2" }));
    EXPECT_EQ(page->page, 2);
    // The limit of 50 ends the loop if the footer never hides, and the check after it then fails
    // instead of the test hanging.
    while (!page->searchTable()->refreshFooter()->isHidden() && page->page < 50) {
        page->loadMore();
        settle();
    }
    EXPECT_TRUE(page->searchTable()->refreshFooter()->isHidden());
    type(page, "星");
    settle();
    EXPECT_EQ(page->page, 1);
    EXPECT_FALSE(page->searchTable()->refreshFooter()->isHidden());
    TestSupport::expectRealFlow(server);
}

// The history chips: two columns 40 apart, chip 3 at (190, 40) with tags 103 and 1003; a
// chip's name hands its game back and pops; its cross deletes it, the last one hides the panel.
TEST_F(TradeSearchVCTest, HistoryChips)
{
    // The frame below depends on this width: chip 3 runs from 190 to 355, which leaves 20 at the
    // right edge.
    ASSERT_EQ(UI::Screen::main().width(), 375);
    remember({ { "甲", "1" }, { "乙", "2" }, { "丙", "3" }, { "丁", "4" }, { "戊", "5" } });
    auto page = open();
    ASSERT_EQ(page->chipArea()->subviews().size(), 5u);
    auto chip3 = page->chipArea()->subviews()[3];
    // Index 3 is column 3 % 2 = 1 and row 3 / 2 = 1, so y is 1 × 40. The tags are 100 + 3 for the
    // name and 1000 + 3 for the cross.
    EXPECT_EQ(chip3->frame(), (Gfx::Rect { 190, 40, 165, 30 }));
    auto name3 = std::dynamic_pointer_cast<UI::Button>(chip3->viewWithTag(103));
    ASSERT_TRUE(name3);
    EXPECT_TRUE(chip3->viewWithTag(1003));
    // Newest first: chip 3 is the second stored.
    EXPECT_EQ(page->recordAry[3]["name"].str().utf8(), "乙");

    ASSERT_TRUE(driver->tap(chip3->viewWithTag(1003)));
    settle();
    EXPECT_EQ(historyCount(), 4);
    ASSERT_EQ(page->chipArea()->subviews().size(), 4u);
    EXPECT_FALSE(driver->viewWithText("乙"));

    // A later second: the stored date of the chosen name moves past the others'.
    driver->advance(2);
    // The chips were laid out again after the delete: 戊, 丁, 丙, 甲. Index 3 with tag 103 is now 甲.
    ASSERT_TRUE(driver->tap(page->chipArea()->subviews()[3]->viewWithTag(103)));
    settle();
    EXPECT_EQ(chosen, (std::vector<std::pair<std::string, std::string>> { { "甲", "1" } }));
    EXPECT_EQ(navigation->topViewController(), navigation->viewControllers().front());
    // Choosing a name that is already stored renews its date and adds no second entry.
    EXPECT_EQ(historyCount(), 4);

    auto again = open();
    EXPECT_EQ(again->recordAry[0]["name"].str().utf8(), "甲");
    // Each delete renumbers the chips, so the first one has tag 1000 every time and the same tap
    // clears all four.
    for (int left = 4; left > 0; --left) {
        driver->advance(0.3);
        ASSERT_TRUE(driver->tap(again->chipArea()->subviews()[0]->viewWithTag(1000)));
        settle();
    }
    EXPECT_TRUE(again->recordView()->isHidden());
    EXPECT_EQ(historyCount(), 0);
    TestSupport::expectRealFlow(server);
}

// A picked result is stored: with 11 names kept, a twelfth drops the oldest one.
TEST_F(TradeSearchVCTest, PickedResultJoinsTheHistory)
{
    std::vector<std::pair<std::string, std::string>> eleven;
    // "旧游戏0" is stored first and is therefore the oldest, the one that has to go when the picked
    // game comes in.
    for (int i = 0; i < 11; ++i)
        eleven.emplace_back("旧游戏" + std::to_string(i), std::to_string(900 + i));
    remember(eleven);
    auto page = open();
    type(page, "星河");
    settle();
    ASSERT_FALSE(page->searchAry.empty());
    const auto game = page->searchAry[0];
    page->didSelectRowAtIndexPath(*page->searchTable(), { 0, 0 });
    settle();
    EXPECT_EQ(chosen, (std::vector<std::pair<std::string, std::string>> { { game->gamename.utf8(), game->gameid.utf8() } }));
    // Eleven stored and one added leaves 11, so the oldest was dropped in the same step.
    EXPECT_EQ(historyCount(), 11);
    DBHelper db;
    auto rows = db.getAllSearchTradeRecord();
    std::vector<std::string> names;
    while (rows.next())
        names.push_back(rows.stringForColumn("name").utf8());
    EXPECT_EQ(names.front(), game->gamename.utf8());
    EXPECT_EQ(std::count(names.begin(), names.end(), "旧游戏0"), 0);
    TestSupport::expectRealFlow(server);
}

}
}
