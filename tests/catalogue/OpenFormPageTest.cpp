/*
 * Opens the page of new servers over the sandbox server and compares its rows with the sandbox's
 * own data. Tests open the page through the fixture, let the requests settle, then press day
 * buttons, switch the type or call the page's loader. Results are read from the three day lists,
 * the page counters and the log of "serverlist" requests. A log entry reads day, page, type, so
 * "today 2 1" is today's second page for type 1. Where a reply is held, the test changes day or
 * type while the answer is still on its way.
 */
#include "catalogue/H5FormCell.h"
#include "catalogue/OpenFormCell.h"
#include "catalogue/OpenFormVC.h"
#include "kernel/models/GameModel.h"
#include "kernel/base/BaseVC.h"
#include "screenparts/balls/SuspendedBallView.h"
#include "gamedetail/BTGameDetailVC.h"
#include "platform/ui/Button.h"
#include "platform/ui/IndexPath.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TableView.h"
#include "tests/catalogue/NewServerFixture.h"
#include "tests/support/RealFlow.h"
#include "tests/support/RealWait.h"
#include "tests/support/ReplyKind.h"

#include <string>
#include <vector>

namespace {

class OpenFormPage : public NewServerTests::NewServerFixture {
protected:
    void open(int gameType)
    {
        show(BaseVC::make());
        page = OpenFormVC::make();
        // Set before the push, so that the first request already carries the type: open(3) logs
        // "today 1 3" and nothing before it.
        page->setGameType(gameType);
        navigation->pushViewController(page, false);
    }
    static std::vector<std::string> servers(const std::vector<std::shared_ptr<GameModel>>& rows)
    {
        // Name and begintime are joined into one string, so a difference in either, or in the
        // order of the rows, fails the comparison.
        std::vector<std::string> result;
        for (const auto& game : rows)
            result.push_back(game->servername.utf8() + "@" + game->begintime.utf8());
        return result;
    }
    void press(const std::shared_ptr<UI::View>& view)
    {
        // A failed ASSERT leaves only this helper; the calling test runs on after it.
        ASSERT_TRUE(driver->tap(view));
        driver->advance(0.3);
    }

    std::shared_ptr<OpenFormVC> page;
};

TEST_F(OpenFormPage, EachDayKeepsItsOwnListAndCounterAndIsFetchedOnlyWhenEmpty)
{
    open(1);
    settle();
    EXPECT_EQ(serverRequests(), (std::vector<std::string> { "today 1 1" }));
    // sandboxServers takes the type and a day offset: 0 for today, 1 for tomorrow, -1 for history.
    // One page brings the first ten of them.
    EXPECT_EQ(servers(page->todayAry()), firstOf(sandboxServers(1, 0), 10));
    auto row = std::dynamic_pointer_cast<OpenFormCell>(page->todayTable()->cellForRowAtIndexPath(UI::IndexPath::forRow(0, 0)));
    ASSERT_TRUE(row);
    EXPECT_EQ(row->detailLab->text().utf8(), "福利");

    // A further call asks for the next page and appends it, so today's list now equals the whole
    // sandbox list and its counter goes from 1 to 2.
    page->getServer();
    settle();
    EXPECT_EQ(page->todayPage(), 2);
    EXPECT_EQ(servers(page->todayAry()), sandboxServers(1, 0));

    // Tomorrow's list is still empty, so this press sends a request, and for page 1 although today
    // already stands at page 2.
    press(page->dayButtons[OpenFormVC::Tomorrow]);
    settle();
    EXPECT_EQ(serverRequests().back(), "tomorrow 1 1");
    EXPECT_EQ(servers(page->torrAry()), firstOf(sandboxServers(1, 1), 10));
    EXPECT_EQ(page->page, 1) << "the tomorrow list's own counter";
    EXPECT_EQ(page->dayButtons[OpenFormVC::Tomorrow]->currentTitleColor(), Gfx::Color::rgb(0x288DFF));
    // The orange line, 20 by 4, sits centred under the chosen day at the bar's foot.
    driver->advance(1);
    const auto tab = page->dayButtons[OpenFormVC::Tomorrow]->frame();
    const auto line = page->orangeLine->frame();
    // Compares centres: under a tab 100 wide at x = 100 the line would start at 140, as 140 + 10 =
    // 100 + 50.
    EXPECT_DOUBLE_EQ(line.x() + line.width() / 2, tab.x() + tab.width() / 2);
    EXPECT_DOUBLE_EQ(line.width(), 20);
    EXPECT_DOUBLE_EQ(line.height(), 4);
    EXPECT_DOUBLE_EQ(line.maxY(), page->dayButtons[OpenFormVC::Tomorrow]->superview()->frame().height());

    // Back to a day with rows: no request; swiping the pager to history fetches it.
    const auto asked = serverRequests().size();
    press(page->dayButtons[OpenFormVC::Today]);
    settle();
    EXPECT_EQ(serverRequests().size(), asked);
    // The counter follows the day on show. It read 1 for tomorrow and is 2 again here, because
    // today's own count was kept.
    EXPECT_EQ(page->page, 2);
    // History is the third page of the pager, so the swipe must end two widths along: x = 750 for
    // a width of 375.
    Gfx::Point target { 2 * page->mainScroll->frame().width(), 0 };
    page->scrollViewWillEndDragging(*page->mainScroll, { 0, 0 }, &target);
    settle();
    EXPECT_EQ(serverRequests().back(), "lishi 1 1");
    EXPECT_EQ(servers(page->hisAry()), firstOf(sandboxServers(1, -1), 10));
    TestSupport::expectRealFlow(peer.server);
}

TEST_F(OpenFormPage, ALateReplyOfAnOldTypeIsDroppedAndAReplyGoesToItsRequestsDay)
{
    // Today's BT page held, then the discount type: only discount servers.
    TestSupport::putReply(peer.server, "serverlist", TestSupport::ReplyKind::Held);
    // No settle after this open, since settling would wait for the reply that is being held.
    open(1);
    ASSERT_TRUE(peer.server.waitForHeld(1, TestSupport::realWaitDuration()));
    page->to_mob();
    // The type 2 rows arrive while the type 1 reply is still held, so the older answer is sure to
    // come last.
    ASSERT_TRUE(runUntil([&] { return !page->todayAry().empty(); }));
    peer.server.releaseHeld();
    settle();
    EXPECT_EQ(servers(page->todayAry()), firstOf(sandboxServers(2, 0), 10));
    // Checks the type of the rows as well, which would reveal a type 1 row even if its name and
    // time matched.
    for (const auto& game : page->todayAry())
        EXPECT_EQ(game->game_type, 2);

    // Tomorrow's discount page held, then the BT type: tomorrow's list stays empty.
    TestSupport::putReply(peer.server, "serverlist", TestSupport::ReplyKind::Held);
    press(page->dayButtons[OpenFormVC::Tomorrow]);
    ASSERT_TRUE(peer.server.waitForHeld(1, TestSupport::realWaitDuration()));
    page->to_bt();
    // The wait is on today's list although tomorrow was chosen: switching the type loads today's
    // rows for the new type.
    ASSERT_TRUE(runUntil([&] { return !page->todayAry().empty(); }));
    peer.server.releaseHeld();
    settle();
    EXPECT_TRUE(page->torrAry().empty()) << "the discount type's reply is dropped";
    EXPECT_EQ(servers(page->todayAry()), firstOf(sandboxServers(1, 0), 10));
    // Back to type 2 with tomorrow's list still empty, so that the next press on tomorrow has to
    // send a request.
    page->to_mob();
    settle();

    // Tomorrow's page held while today is shown again: it lands in tomorrow's list, and today's
    // list keeps its rows.
    const auto today = servers(page->todayAry());
    TestSupport::putReply(peer.server, "serverlist", TestSupport::ReplyKind::Held);
    press(page->dayButtons[OpenFormVC::Tomorrow]);
    ASSERT_TRUE(peer.server.waitForHeld(1, TestSupport::realWaitDuration()));
    press(page->dayButtons[OpenFormVC::Today]);
    peer.server.releaseHeld();
    settle();
    // The reply is filed under the day it was asked for, and its arrival does not change the day
    // on show.
    EXPECT_EQ(page->dt.utf8(), "today");
    EXPECT_EQ(servers(page->todayAry()), today);
    EXPECT_EQ(servers(page->torrAry()), firstOf(sandboxServers(2, 1), 10));
    EXPECT_EQ(page->torrTable()->numberOfRowsInSection(0), static_cast<std::int64_t>(page->torrAry().size()));
    // Its rows read their own day.
    auto row = std::dynamic_pointer_cast<OpenFormCell>(page->torrTable()->cellForRowAtIndexPath(UI::IndexPath::forRow(0, 0)));
    ASSERT_TRUE(row);
    // Each of the two characters takes three bytes in UTF-8, so the first six bytes are exactly
    // the day's name.
    EXPECT_EQ(row->platLab->text().utf8().substr(0, 6), "明日");
    TestSupport::expectRealFlow(peer.server);
}

TEST_F(OpenFormPage, TheNoNetworkPictureAsksAgainForTheFailedPageOfItsDay)
{
    open(3);
    settle();
    ASSERT_FALSE(page->todayAry().empty());
    auto h5 = std::dynamic_pointer_cast<H5FormCell>(page->todayTable()->cellForRowAtIndexPath(UI::IndexPath::forRow(0, 0)));
    ASSERT_TRUE(h5);
    // Type 3 rows are H5FormCell, which keeps this line as attributed text; the day is again its
    // first six bytes.
    EXPECT_EQ(h5->platLab->attributedText()->string().substr(0, 6), "今日");

    page->to_bt();
    settle();
    // Put in place only after page 1 has arrived, so the failure meets page 2.
    TestSupport::putReply(peer.server, "serverlist", TestSupport::ReplyKind::ServerError);
    page->getServer();
    settle();
    auto picture = page->view()->viewWithTag(1001);
    ASSERT_TRUE(picture);
    // A failed page does not move the counter. It stays at 1, which is why the tap on the picture
    // asks for page 2 once more.
    EXPECT_EQ(page->todayPage(), 1);
    press(picture);
    settle();
    EXPECT_FALSE(page->view()->viewWithTag(1001));
    // The retry is answered normally with no further set-up, so the error served one request only.
    EXPECT_EQ(serverRequests(), (std::vector<std::string> { "today 1 3", "today 1 1", "today 2 1", "today 2 1" }));
    EXPECT_EQ(page->todayPage(), 2);
    EXPECT_EQ(servers(page->todayAry()), sandboxServers(1, 0)) << "each page once";
    TestSupport::expectRealFlow(peer.server);
}

TEST_F(OpenFormPage, TheFloatingBallIsAddedEachTimeThePageAppears)
{
    open(2);
    settle();
    // createView hands back the ball already on screen, not a new one, so the same pointer can be
    // checked again after the return.
    auto ball = SuspendedBallView::createView();
    EXPECT_EQ(ball->superview(), navigation->view());
    // Taken off by hand; otherwise the last check would pass even if coming back added nothing.
    ball->removeFromSuperview();

    auto row = page->todayTable()->cellForRowAtIndexPath(UI::IndexPath::forRow(0, 0));
    ASSERT_TRUE(row);
    ASSERT_TRUE(driver->tap(row));
    settle();
    ASSERT_TRUE(std::dynamic_pointer_cast<BTGameDetailVC>(navigation->topViewController()));
    // Popping the detail page makes the list page appear a second time, which is what should put
    // the ball back.
    navigation->popViewController(false);
    settle();
    EXPECT_EQ(ball->superview(), navigation->view());
    TestSupport::expectRealFlow(peer.server);
}

}
