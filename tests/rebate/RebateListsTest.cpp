/*
 * Checks the pages that lead to a rebate application: the entry with its game types, the list of
 * eligible games, and the older list that mixes the user's own games with hot ones. Most tests log
 * in, push a page and compare its row arrays with what the sandbox holds, then tap or post a
 * notification and look at the requests sent and the page on top. The login and any change to the
 * database come before the push, because a page asks for its list as it opens. A last test checks
 * the remaining-time text without any page.
 */
#include "kernel/base/BaseNavVC.h"
#include "kernel/startup/AppDelegate.h"
#include "kernel/startup/TempData.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/services/CountDownManager.h"
#include "platform/ui/IndexPath.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/RefreshFooter.h"
#include "platform/ui/RefreshHeader.h"
#include "platform/ui/TableView.h"
#include "rebate/ApplyGameLineCell.h"
#include "rebate/ApplyGameVC.h"
#include "rebate/ApplyModel.h"
#include "rebate/ApplyPrizeVC.h"
#include "rebate/ApplyRecordVC.h"
#include "rebate/BTApplyGameCell.h"
#include "rebate/BTCanApplyGameVC.h"
#include "rebate/ChooseApplyGameTypeVC.h"
#include "tests/payment/LedgerFixture.h"
#include "tests/support/RealFlow.h"
#include "tests/support/RealWait.h"
#include "tests/support/ReplyKind.h"

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

namespace LedgerTests {

namespace {

// Turns the mixed rows into plain strings: a game row gives its name, any other row its cell type.
// A whole list can then be compared at once, as in "title1", "龙渊剑歌", "title2".
std::vector<std::string> rowKinds(const ApplyGameVC& page)
{
    std::vector<std::string> kinds;
    for (const auto& row : page.gameAry)
        kinds.push_back(row->cellType == "game" ? row->gamename.utf8() : row->cellType.utf8());
    return kinds;
}

}

class RebateListsTest : public LedgerFixture {
protected:
    void asDemo002() { logIn("demo002", "demo456"); }

    // Lays the table out first so that the cell exists to be tapped. A missing cell is recorded as
    // a failure and the tap is skipped, so the helper may return null. The row is counted in
    // section 0.
    std::shared_ptr<UI::TableViewCell> tapRow(UI::TableView& table, std::int64_t row)
    {
        table.layoutIfNeeded();
        auto cell = table.cellForRowAtIndexPath(UI::IndexPath::forRow(row, 0));
        EXPECT_TRUE(cell);
        if (cell) {
            EXPECT_TRUE(driver->tap(cell));
        }
        settle();
        return cell;
    }
};

TEST_F(RebateListsTest, EntryShowsOneRowPerCodeButTheRecommendPageAndGatesOnLogin)
{
    // Set before the page is made, since its rows come from these codes. Six codes give five rows,
    // as "1234" gets none.
    AppDelegate::shared().frameAry = Fnd::Json::parse(R"(["1234","1","2","3","5","x"])");
    auto entry = ChooseApplyGameTypeVC::make();
    push(entry);
    EXPECT_EQ(entry->title().utf8(), "自助申请");
    ASSERT_EQ(entry->m_frameAryData.size(), 5u);
    EXPECT_EQ(entry->chooseTable->numberOfRowsInSection(0), 5);
    // Codes to pictures and game types; a code that is not a number is an H5 row.
    const char* const pictures[] = { "qoa_home_btApply", "qoa_home_zkApply", "qoa_home_h5Apply", "qoa_home_h5Apply", "qoa_home_h5Apply" };
    const int types[] = { 1, 2, 3, 3, 3 };
    // The remaining codes in order are "1", "2", "3", "5" and "x"; the last three share the H5
    // picture and type 3.
    for (std::size_t i = 0; i < 5; ++i) {
        EXPECT_STREQ(ChooseApplyGameTypeVC::pictureOfCode(entry->m_frameAryData[i]), pictures[i]) << i;
        EXPECT_EQ(ChooseApplyGameTypeVC::gameTypeOfCode(entry->m_frameAryData[i]), types[i]) << i;
    }
    EXPECT_DOUBLE_EQ(entry->chooseTable->rowHeight(), ChooseApplyGameTypeVC::rowHeight());

    // Logged out, the service button under the rows works.
    TempData::setuserdata(nullptr);
    auto& table = *entry->chooseTable;
    // Scrolls to the bottom so that the button under the rows can be tapped. Content of 700 in a
    // frame of 600 gives an offset of 100; shorter content would give a negative one, which max
    // turns into 0.
    table.setContentOffset({ 0, std::max(0.0, table.contentSize().height - table.frame().size.height) });
    table.layoutIfNeeded();
    ASSERT_TRUE(driver->tapText("联系客服"));
    settle();
    EXPECT_STREQ(navigation->topViewController()->className(), "ServiceVC");
    navigation->popViewController(false);
    settle();
    // Back to the top, so that row 1 is in view for the tap below.
    table.setContentOffset({ 0, 0 });

    // A row logged out: the login, nothing pushed.
    ASSERT_EQ(navigation->topViewController(), entry);
    // Taken before the tap as the base value: the login is presented over the page, so the chain
    // grows to 2 while the navigation stack stays as it was.
    ASSERT_EQ(driver->presentedChain().size(), 1u);
    tapRow(*entry->chooseTable, 1);
    driver->runUntilIdle();
    EXPECT_EQ(navigation->topViewController(), entry);
    EXPECT_EQ(driver->presentedChain().size(), 2u);
    // The login check comes before any loading, so no game list may have been asked for.
    EXPECT_TRUE(requests("rebate_gamelist").empty());

    TestSupport::expectRealFlow(server);
}

TEST_F(RebateListsTest, EligibleGamesComeFromTheUsersClaimableRechargeDays)
{
    asDemo002();
    auto games = BTCanApplyGameVC::make();
    games->setGame_type(1);
    push(games);
    EXPECT_EQ(games->title().utf8(), "BT回馈申请");
    auto sent = requests("rebate_gamelist");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].decoded->value("game_type"), "1");
    EXPECT_TRUE(Svc::CountDownManager::shared().isRunning());
    // Game 102: three days with no application but a withdrawn one.
    ASSERT_EQ(games->gameAry.size(), 3u);
    for (const auto& game : games->gameAry) {
        EXPECT_EQ(game->gamename.utf8(), "龙渊剑歌");
        EXPECT_EQ(game->max_rate.utf8(), "30");
    }
    EXPECT_EQ(games->gameAry[0]->usable_total.utf8(), "50");
    EXPECT_FALSE(games->gameTable->isHidden());
    EXPECT_FALSE(games->noGameView);
    games->gameTable->layoutIfNeeded();
    auto cell = std::dynamic_pointer_cast<BTApplyGameCell>(games->gameTable->cellForRowAtIndexPath(UI::IndexPath::forRow(0, 0)));
    ASSERT_TRUE(cell);
    EXPECT_EQ(cell->numLab->text().utf8(), "最高回馈30%");

    // A row opens the form with its record.
    tapRow(*games->gameTable, 1);
    auto form = std::dynamic_pointer_cast<ApplyPrizeVC>(navigation->topViewController());
    ASSERT_TRUE(form);
    // Compares pointers: the form holds the very record of the tapped row, not one with equal
    // values.
    EXPECT_EQ(form->applyModel, games->gameAry[1]);
    navigation->popViewController(false);
    settle();

    // The records button passes the page's game type.
    ASSERT_TRUE(driver->tapText("申请记录"));
    settle();
    auto records = std::dynamic_pointer_cast<ApplyRecordVC>(navigation->topViewController());
    ASSERT_TRUE(records);
    EXPECT_EQ(records->game_type, 1);
    navigation->popViewController(false);
    settle();

    // "applyRebateSuccess" reloads.
    Fnd::NotificationCenter::defaultCenter().post("applyRebateSuccess");
    settle();
    // One request from opening the page and one from the notification.
    EXPECT_EQ(requests("rebate_gamelist").size(), 2u);
    TestSupport::expectRealFlow(server);
}

TEST_F(RebateListsTest, NoListShowsTheAnswersAndALaterListHidesThem)
{
    asDemo002();
    auto games = BTCanApplyGameVC::make(); // no type: H5, "0"
    push(games);
    EXPECT_EQ(games->title().utf8(), "H5回馈申请");
    EXPECT_EQ(requests("rebate_gamelist")[0].decoded->value("game_type"), "0");
    // The view is made only once it is needed; in the test above, where games arrive, it is still
    // null.
    ASSERT_TRUE(games->noGameView);
    EXPECT_FALSE(games->noGameView->isHidden());
    EXPECT_TRUE(games->gameTable->isHidden());
    EXPECT_TRUE(driver->viewWithText("暂无可申请的回馈"));
    EXPECT_TRUE(driver->viewWithText("5、部分游戏回馈为游戏内自动到账，无需申请！"));
    TestSupport::expectRealFlow(server);

    // A failed state keeps the view and shows the message.
    answer("rebate_gamelist", R"({"state":"error","msg":"系统繁忙","data":""})");
    games->getGame();
    settle();
    EXPECT_FALSE(games->noGameView->isHidden());
    EXPECT_EQ(toasts().back(), "系统繁忙");

    // An empty array: an empty table, the view hidden.
    answer("rebate_gamelist", R"({"state":"ok","msg":"","data":[]})");
    // loginSuccess() asks for the list again, just as getGame() does above.
    games->loginSuccess();
    settle();
    // What hides the view is getting an array at all, not having games in it: here gameAry is
    // empty and the table still shows.
    EXPECT_TRUE(games->noGameView->isHidden());
    EXPECT_FALSE(games->gameTable->isHidden());
    EXPECT_TRUE(games->gameAry.empty());
}

TEST_F(RebateListsTest, OlderListFoldsTheUsersGamesAndPagesTheHotOnes)
{
    asDemo002();
    auto page = ApplyGameVC::make();
    push(page);
    EXPECT_EQ(page->title().utf8(), "自助申请");
    ASSERT_EQ(page->m_my_rebateArray.size(), 5u);
    ASSERT_EQ(page->m_rebate_gamelistArray.size(), 10u);
    auto kinds = rowKinds(*page);
    // One title, three of the five own games, the expand row and the hot title, then ten hot
    // games: 16 rows.
    ASSERT_EQ(kinds.size(), 1u + 3u + 2u + 10u);
    EXPECT_EQ(kinds[0], "title1");
    for (std::size_t i = 1; i <= 3; ++i)
        EXPECT_EQ(page->gameAry[i], page->m_my_rebateArray[i - 1]);
    EXPECT_EQ(kinds[4], "titleArrow");
    EXPECT_EQ(kinds[5], "title2");
    EXPECT_TRUE(driver->viewWithText("我可申请回馈的游戏"));
    page->gameTable->layoutIfNeeded();
    auto line = std::dynamic_pointer_cast<ApplyGameLineCell>(page->gameTable->cellForRowAtIndexPath(UI::IndexPath::forRow(4, 0)));
    ASSERT_TRUE(line);
    EXPECT_EQ(line->stateLabel->text().utf8(), "展开");
    // The word and its arrow, centred as one.
    EXPECT_DOUBLE_EQ(line->stateLabel->frame().minX() + line->stateImage->frame().maxX(), line->contentView()->frame().width());

    // Expanding shows all five, then "收起"; folding again three.
    tapRow(*page->gameTable, 4);
    EXPECT_TRUE(page->m_showMove);
    // With all five games shown, the expand row moves from index 4 to 1 + 5 = 6.
    EXPECT_EQ(rowKinds(*page)[6], "titleArrow");
    page->gameTable->layoutIfNeeded();
    // Fetched anew, because row 4 now holds a game and the fold row is another cell.
    line = std::dynamic_pointer_cast<ApplyGameLineCell>(page->gameTable->cellForRowAtIndexPath(UI::IndexPath::forRow(6, 0)));
    ASSERT_TRUE(line);
    EXPECT_EQ(line->stateLabel->text().utf8(), "收起");

    // Page 2: three more hot games; the expanded own games stay.
    page->loadMore();
    settle();
    EXPECT_EQ(page->m_rebate_gamelistArray.size(), 13u);
    // Eight rows stand before the hot games: the title, five own games, the fold row and the hot
    // title. Folding takes two away, which leaves the 6 used below.
    EXPECT_EQ(page->gameAry.size(), 8u + 13u);
    tapRow(*page->gameTable, 6);
    EXPECT_EQ(page->gameAry.size(), 6u + 13u);
    // Past the end: higher pages, nothing added.
    page->loadMore();
    settle();
    // An empty page still counts as loaded, so the page number moves on to 3 although no row was
    // added.
    EXPECT_EQ(page->page(), 3);
    EXPECT_EQ(requests("rebate_gamelist_v2").back().decoded->value("page"), "3");
    EXPECT_EQ(page->gameAry.size(), 6u + 13u);

    // A failed page is asked for again.
    answer("rebate_gamelist_v2", R"({"state":"error","msg":"稍后再试","data":""})");
    page->loadMore();
    settle();
    // The failed request was for page 4. The number stays at 3, so the next load-more asks for
    // page 4 again instead of skipping it.
    EXPECT_EQ(page->page(), 3);
    EXPECT_EQ(toasts().back(), "稍后再试");
    TestSupport::expectRealFlow(server);
}

TEST_F(RebateListsTest, OlderListRefreshesFromThePageOneAndDropsEarlierReplies)
{
    asDemo002();
    auto page = ApplyGameVC::make();
    push(page);
    page->loadMore();
    settle();
    // Ten hot games from page 1 and three from page 2; a reload that appended instead of replacing
    // would exceed the ten expected below.
    ASSERT_EQ(page->m_rebate_gamelistArray.size(), 13u);
    // "login" after a load-more: page 1 again, nothing appended twice.
    Fnd::NotificationCenter::defaultCenter().post("login");
    settle();
    EXPECT_EQ(requests("rebate_gamelist_v2").back().decoded->value("page"), "1");
    EXPECT_EQ(page->m_rebate_gamelistArray.size(), 10u);

    // A load-more held in flight, then a refresh: the held page 2 is dropped when it comes.
    TestSupport::putReply(server, "rebate_gamelist_v2", TestSupport::ReplyKind::Held);
    page->loadMore();
    page->loadMore(); // one page in flight
    // Page 2 must have reached the server before the refresh starts, or there would be no late
    // reply to drop.
    ASSERT_TRUE(server.waitForHeld(1, TestSupport::realWaitDuration()));
    EXPECT_EQ(requests("rebate_gamelist_v2").back().decoded->value("page"), "2");
    page->getGame();
    // Waits for the refresh's own result, page 1 asked for and ten games listed, because page 2 is
    // still held at this point.
    ASSERT_TRUE(turnUntil([&] { return requests("rebate_gamelist_v2").back().decoded->value("page") == "1" && page->m_rebate_gamelistArray.size() == 10u; }));
    server.releaseHeld();
    settle();
    // Had the late page 2 been taken, there would be 13 games and the page number would be 2.
    EXPECT_EQ(page->m_rebate_gamelistArray.size(), 10u);
    EXPECT_EQ(page->page(), 1);

    // Only "game" rows open the form; the records get game type 0.
    page->gameTable->layoutIfNeeded();
    tapRow(*page->gameTable, 0); // title1
    EXPECT_EQ(navigation->topViewController(), page);
    ASSERT_TRUE(driver->tapText("申请记录"));
    settle();
    auto records = std::dynamic_pointer_cast<ApplyRecordVC>(navigation->topViewController());
    ASSERT_TRUE(records);
    EXPECT_EQ(records->game_type, 0);
    TestSupport::expectRealFlow(server);
}

TEST_F(RebateListsTest, OlderListWithoutOwnGamesStartsWithTheHotTitle)
{
    auto page = ApplyGameVC::make(); // demo001 has no claimable day left in this test
    // Deleted before the push, so that the first list the page receives already lacks own games.
    sql("DELETE FROM game_recharges WHERE uid = 10001");
    push(page);
    ASSERT_FALSE(rowKinds(*page).empty());
    EXPECT_EQ(rowKinds(*page)[0], "title2");
    // Exactly three own games: no expand row.
    logIn("demo002", "demo456");
    // Leaves demo002 three of the five own games, exactly as many as the folded list shows, so
    // there is nothing to expand.
    sql("DELETE FROM game_recharges WHERE uid = 10002 AND gameid = 201");
    page->getGame();
    settle();
    auto kinds = rowKinds(*page);
    // The first five rows are enough: the hot title right after the third game proves that no
    // expand row lies between them.
    EXPECT_EQ(std::vector<std::string>(kinds.begin(), kinds.begin() + 5),
        (std::vector<std::string> { "title1", "龙渊剑歌", "龙渊剑歌", "龙渊剑歌", "title2" }));
    // Both lists empty: the hot title alone.
    answer("rebate_gamelist_v2", R"({"state":"ok","msg":"","data":{"my_rebate":[],"rebate_gamelist":[]}})");
    page->getGame();
    settle();
    EXPECT_EQ(rowKinds(*page), std::vector<std::string> { "title2" });
}

// The text changes at two days, 2 * 86400 = 172800 seconds. One second less still reads as hours,
// 47:59:59, so the hours may pass 24. From there only whole days count: 259199 is a second short
// of three days and still gives 2. 3661 is one hour, one minute and one second, each padded to two
// digits.
TEST(BTApplyGameCellTime, FormatsHoursBelowTwoDaysAndDaysFromThere)
{
    TestSupport::TestEnvironment environment;
    const std::pair<std::int64_t, const char*> cases[] = {
        { 0, "00:00:00" },
        { 59, "00:00:59" },
        { 3661, "01:01:01" },
        { 172799, "47:59:59" },
        { 172800, "还剩2天" },
        { 259199, "还剩2天" },
        { 259200, "还剩3天" },
    };
    for (const auto& [seconds, text] : cases)
        EXPECT_EQ(BTApplyGameCell::timeFormatted(seconds), text) << seconds;
}

}
