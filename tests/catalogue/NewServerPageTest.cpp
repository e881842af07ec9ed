/*
 * Drives the new-server page by taps, pulls and a movable clock against a sandbox server, and
 * compares the requests that arrived and the rows the page holds with the sandbox's own data. Each
 * test calls open(), which builds a page and settles its first load, then acts through press() and
 * the day helpers. Requests read as day, page and type, so "today 2 1" is the second page of
 * today's type 1 servers. A reply to be held or failed is set with putReply before the step that
 * sends its request.
 */
#include "catalogue/GameNewServerVC.h"
#include "catalogue/OpenFormCell.h"
#include "kernel/models/GameModel.h"
#include "kernel/base/BaseVC.h"
#include "gamedetail/BTGameDetailVC.h"
#include "platform/foundation/DeviceProfile.h"
#include "platform/foundation/Environment.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/IndexPath.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/RefreshFooter.h"
#include "platform/ui/RefreshHeader.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TableView.h"
#include "tests/catalogue/NewServerFixture.h"
#include "tests/support/RealFlow.h"
#include "tests/support/RealWait.h"
#include "tests/support/ReplyKind.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

// Holds the page under test and the shorthand for its rows, cells and taps. The driver, navigation
// and peer come from the base fixture.
class NewServerPage : public NewServerTests::NewServerFixture {
protected:
    // Pushed as the BT page pushes it (tableH > 0), or embedded (tableH 0) as the root.
    void open(bool pushed = true)
    {
        // A new page is made on each call, so a test may open more than once, as the layout test
        // does for its three screens.
        page = GameNewServerVC::make();
        if (pushed) {
            show(BaseVC::make());
            // The height is set before the push, so it is already in place when the page comes on
            // screen.
            page->setTableH(static_cast<float>(UI::Screen::main().height()));
            navigation->pushViewController(page, false);
        } else {
            show(page);
        }
        settle();
    }
    // Writes each row as name@open time, the same form as the entries of sandboxServers, so a
    // whole list compares with one ==. Order and duplicates count too.
    std::vector<std::string> shown() const
    {
        std::vector<std::string> servers;
        for (const auto& game : page->gameAry)
            servers.push_back(game->servername.utf8() + "@" + game->begintime.utf8());
        return servers;
    }
    // The cast gives null when the table returns no cell or one of another class, so a test
    // asserts the cell or first makes sure that the list has rows.
    std::shared_ptr<OpenFormCell> cell(std::int64_t row)
    {
        return std::dynamic_pointer_cast<OpenFormCell>(page->gameTable->cellForRowAtIndexPath(UI::IndexPath::forRow(row, 0)));
    }
    // A tap, and time for the button to take the next (a button drops taps for 0.2 s).
    void press(const std::shared_ptr<UI::View>& view)
    {
        ASSERT_TRUE(driver->tap(view));
        driver->advance(0.3);
    }
    // The day selector, then the panel's upper (1) or lower (2) button.
    void chooseDayFromPanelHeld(int button = 1)
    {
        // Returns without settling, so the caller can act while the chosen day's reply is still
        // held. A failed ASSERT here leaves only this helper, not the test that called it.
        press(page->serverBtn1);
        ASSERT_FALSE(page->m_choseServerStateBtn->isHidden());
        press(button == 1 ? page->serverlistBtn_1 : page->serverlistBtn_2);
    }
    void chooseDayFromPanel(int button)
    {
        chooseDayFromPanelHeld(button);
        settle();
    }

    std::shared_ptr<GameNewServerVC> page;
};

TEST_F(NewServerPage, OpensOnTodaysBTServersOfTheSandboxAndPagesThroughThem)
{
    open();
    EXPECT_EQ(serverRequests(), (std::vector<std::string> { "today 1 1" }));
    // The first argument is the game type and the second the day: 0 is today, 1 tomorrow and -1
    // history.
    const auto today = sandboxServers(1, 0);
    // A page holds 10 rows, so more than 10 servers are needed for the load-more step below to
    // have a second page to fetch.
    ASSERT_GT(today.size(), 10u) << "two pages of today's BT servers";
    EXPECT_EQ(shown(), firstOf(today, 10));
    EXPECT_EQ(page->curServerlistName->text().utf8(), "今日开服");
    EXPECT_EQ(page->btBtn->currentTitleColor(), Gfx::Color::rgb(0x288DFF));
    EXPECT_EQ(page->mobBtn->currentTitleColor(), Gfx::Color::rgb(0x808080));

    // A BT row: the day word, the time and the server name three spaces apart, "福利" in blue.
    auto first = cell(0);
    ASSERT_TRUE(first);
    // Undoes the name@time form: "星河3服@1709348400" gives the time "1709348400", in Unix seconds,
    // and the name "星河3服".
    const std::string at = today[0].substr(today[0].find('@') + 1);
    const std::string name = today[0].substr(0, today[0].find('@'));
    EXPECT_EQ(first->platLab->text().utf8(), "今日   " + Sandbox::Clock::format(std::stoll(at), "%H:%M") + "   " + name);
    EXPECT_EQ(first->detailLab->text().utf8(), "福利");
    EXPECT_EQ(first->detailLab->backgroundColor(), Gfx::Color::rgb(0x288DFF));
    EXPECT_TRUE(first->disImg->isHidden());
    EXPECT_TRUE(first->firstLab->isHidden());

    // The second page is appended to the first, so the rows now equal the whole day. The pull
    // after it asks for page 3, which has no list, and the rows must survive that.
    page->gameTable->refreshFooter()->beginRefreshing();
    settle();
    EXPECT_EQ(shown(), today);
    page->gameTable->refreshFooter()->beginRefreshing();
    settle();
    EXPECT_EQ(serverRequests(), (std::vector<std::string> { "today 1 1", "today 2 1", "today 3 1" }));
    EXPECT_TRUE(page->gameTable->refreshFooter()->isHidden()) << "a page without a list ends the list";
    EXPECT_EQ(shown(), today);

    // A pull starts again from the first page and shows load-more again.
    page->gameTable->refreshHeader()->beginRefreshing();
    settle();
    EXPECT_EQ(serverRequests().back(), "today 1 1");
    EXPECT_EQ(shown(), firstOf(today, 10));
    EXPECT_FALSE(page->gameTable->refreshFooter()->isHidden());

    // A row opens its game's detail page.
    ASSERT_TRUE(driver->tap(cell(1)));
    settle();
    auto detail = std::dynamic_pointer_cast<BTGameDetailVC>(navigation->topViewController());
    ASSERT_TRUE(detail);
    EXPECT_EQ(detail->gameid.utf8(), page->gameAry.at(1)->gameid.utf8());
    TestSupport::expectRealFlow(peer.server);
}

// btnStateArray holds the shown day first and then the panel's two buttons from top to bottom,
// with "1" for today, "2" for tomorrow and "3" for history. Choosing tomorrow from 1, 2, 3 gives
// 2, 1, 3, and choosing history from there gives 3, 1, 2, so the two days left over stay in
// ascending order.
TEST_F(NewServerPage, TheDayPanelOffersTheOtherTwoDaysInOrderAndListsTheChosenDay)
{
    open();
    press(page->serverBtn1);
    settle();
    EXPECT_EQ(page->serverlistBtn_1->currentTitle().utf8(), "明日开服");
    EXPECT_EQ(page->serverlistBtn_2->currentTitle().utf8(), "历史开服");
    press(page->serverlistBtn_1);
    settle();
    EXPECT_TRUE(page->m_choseServerStateBtn->isHidden());
    EXPECT_EQ(page->btnStateArray, (std::array<std::string, 3> { "2", "1", "3" }));
    EXPECT_EQ(page->curServerlistName->text().utf8(), "明日开服");
    EXPECT_EQ(serverRequests().back(), "tomorrow 1 1");
    EXPECT_EQ(shown(), firstOf(sandboxServers(1, 1), 10));
    ASSERT_FALSE(page->gameAry.empty());
    // The length is in bytes: the two characters of the day word take three bytes each in UTF-8
    // and the three spaces one each, which makes 9.
    EXPECT_EQ(cell(0)->platLab->text().utf8().substr(0, 9), "明日   ");

    press(page->serverBtn1);
    settle();
    EXPECT_EQ(page->serverlistBtn_1->currentTitle().utf8(), "今日开服");
    EXPECT_EQ(page->serverlistBtn_2->currentTitle().utf8(), "历史开服");
    press(page->serverlistBtn_2);
    settle();
    EXPECT_EQ(page->btnStateArray, (std::array<std::string, 3> { "3", "1", "2" }));
    EXPECT_EQ(serverRequests().back(), "lishi 1 1");
    // The at(0) below throws on an empty history, so the plain [0] uses after it are reached only
    // when there is a first entry.
    const auto history = sandboxServers(1, -1);
    EXPECT_EQ(shown(), firstOf(history, 10));
    // History rows read the month and day.
    const std::string at = history.at(0).substr(history[0].find('@') + 1);
    const std::string name = history[0].substr(0, history[0].find('@'));
    EXPECT_EQ(cell(0)->platLab->text().utf8(),
        Sandbox::Clock::format(std::stoll(at), "%m-%d") + "   " + Sandbox::Clock::format(std::stoll(at), "%H:%M") + "   " + name);
    press(page->serverBtn1);
    settle();
    EXPECT_EQ(page->serverlistBtn_1->currentTitle().utf8(), "今日开服");
    EXPECT_EQ(page->serverlistBtn_2->currentTitle().utf8(), "明日开服");
    // The holder closes the panel without a request.
    const auto asked = serverRequests().size();
    press(page->m_choseServerStateBtn);
    settle();
    EXPECT_TRUE(page->m_choseServerStateBtn->isHidden());
    EXPECT_EQ(serverRequests().size(), asked);
    TestSupport::expectRealFlow(peer.server);
}

TEST_F(NewServerPage, ATypeSwitchListsThatTypesServersTodayWithDiscountRows)
{
    open();
    // Tomorrow is chosen first so that the return to today is visible. Without it the checks on
    // the day would hold even if a type switch left the day alone.
    chooseDayFromPanel(1);
    press(page->mobBtn);
    settle();
    EXPECT_EQ(serverRequests().back(), "today 1 2");
    EXPECT_EQ(page->curServerlistName->text().utf8(), "今日开服");
    EXPECT_EQ(page->btnStateArray, (std::array<std::string, 3> { "1", "2", "3" }));
    EXPECT_EQ(shown(), firstOf(sandboxServers(2, 0), 10));
    EXPECT_EQ(page->mobBtn->currentTitleColor(), Gfx::Color::rgb(0x288DFF));
    EXPECT_EQ(page->btBtn->currentTitleColor(), Gfx::Color::rgb(0x808080));
    // Without this flag the loop would pass on a page that has no row with is_index "1", and the
    // label would go unchecked.
    bool sawFirstServer = false;
    for (std::size_t row = 0; row < page->gameAry.size(); ++row) {
        auto shownCell = cell(static_cast<std::int64_t>(row));
        ASSERT_TRUE(shownCell);
        EXPECT_EQ(shownCell->detailLab->text().utf8(), "下载");
        if (page->gameAry[row]->is_index.utf8() == "1") {
            sawFirstServer = true;
            EXPECT_FALSE(shownCell->firstLab->isHidden());
            EXPECT_EQ(shownCell->firstLab->text().utf8(), "01日开服") << "the sandbox's today is March 1";
        }
    }
    EXPECT_TRUE(sawFirstServer);

    // The type shown again sends nothing.
    const auto asked = serverRequests().size();
    press(page->mobBtn);
    settle();
    EXPECT_EQ(serverRequests().size(), asked);

    press(page->h5Btn);
    settle();
    EXPECT_EQ(serverRequests().back(), "today 1 3");
    ASSERT_FALSE(page->gameAry.empty());
    EXPECT_EQ(cell(0)->detailLab->text().utf8(), "开始");
    TestSupport::expectRealFlow(peer.server);
}

TEST_F(NewServerPage, TheListStopsAboveTheTabBarWhenEmbeddedAndRunsToTheBottomWhenPushed)
{
    // The tabBar value is the space the list must leave free at the bottom: 49 or 83 when
    // embedded, 0 when pushed.
    struct Case {
        double height;
        double statusBar;
        bool pushed;
        double tabBar;
    };
    for (const Case& test : { Case { 667, 20, false, 49 }, Case { 812, 44, false, 83 }, Case { 812, 44, true, 0 } }) {
        // The bool adds 1 to the height, so the traces read 667, 812 and 813 and tell the two tall
        // cases apart.
        SCOPED_TRACE(test.height + test.pushed);
        // The screen has to be set before open(), since the page is built and laid out there.
        auto& profile = Fnd::Environment::current().get<Fnd::DeviceProfile>();
        profile.setScreen(375, test.height, 2);
        profile.setStatusBarHeight(test.statusBar);
        open(test.pushed);
        const double tipBottom = page->tipView->frame().maxY();
        // For the first case this is 20 + 44 + 54 + 24 = 142, which leaves the list 667 - 142 - 49
        // = 476 high.
        EXPECT_DOUBLE_EQ(tipBottom, test.statusBar + 44 + 54 + 24);
        EXPECT_DOUBLE_EQ(page->gameTable->frame().y(), tipBottom);
        EXPECT_DOUBLE_EQ(page->gameTable->frame().height(), test.height - tipBottom - test.tabBar);
        // The picture over the list is transparent and takes no taps.
        ASSERT_TRUE(page->noneSeverImg->image());
        EXPECT_FALSE(page->noneSeverImg->isUserInteractionEnabled());
    }
    TestSupport::expectRealFlow(peer.server);
}

TEST_F(NewServerPage, ADaySwitchWhileAPageIsHeldNeverGetsTheOldDaysRows)
{
    open();
    const auto tomorrow = sandboxServers(1, 1);
    ASSERT_FALSE(tomorrow.empty());

    // Today's second page held, then tomorrow chosen: tomorrow's rows alone, before and after
    // the held page arrives.
    TestSupport::putReply(peer.server, "serverlist", TestSupport::ReplyKind::Held);
    page->getServer();
    // The day may change only once today's request is the one being held. Otherwise the hold could
    // fall on tomorrow's request instead.
    ASSERT_TRUE(peer.server.waitForHeld(1, TestSupport::realWaitDuration()));
    chooseDayFromPanelHeld();
    // The switch empties the list, so the first rows to appear must come from the new day's reply.
    // The old reply is still held at this point.
    ASSERT_TRUE(runUntil([&] { return !page->gameAry.empty(); }));
    EXPECT_EQ(shown(), firstOf(tomorrow, 10));
    peer.server.releaseHeld();
    settle();
    EXPECT_EQ(shown(), firstOf(tomorrow, 10));
    // Today's late second page must leave the counter alone as well as the rows, or the next load
    // would skip a page of tomorrow.
    EXPECT_EQ(page->page, 1);

    // Tomorrow's first page held, then history chosen: the late reply is dropped.
    TestSupport::putReply(peer.server, "serverlist", TestSupport::ReplyKind::Held);
    // With tomorrow shown the upper button stands for today, so today's first page is the request
    // held here. Once today is chosen the lower button stands for history.
    chooseDayFromPanelHeld(1);
    ASSERT_TRUE(peer.server.waitForHeld(1, TestSupport::realWaitDuration()));
    EXPECT_TRUE(page->gameAry.empty()) << "a switch empties the list before its request";
    chooseDayFromPanelHeld(2);
    ASSERT_TRUE(runUntil([&] { return !page->gameAry.empty(); }));
    peer.server.releaseHeld();
    settle();
    EXPECT_EQ(shown(), firstOf(sandboxServers(1, -1), 10));
    TestSupport::expectRealFlow(peer.server);
}

TEST_F(NewServerPage, TheNoNetworkPictureAsksAgainForThePageThatFailed)
{
    open();
    TestSupport::putReply(peer.server, "serverlist", TestSupport::ReplyKind::ServerError);
    page->gameTable->refreshFooter()->beginRefreshing();
    settle();
    auto picture = page->view()->viewWithTag(1001);
    ASSERT_TRUE(picture);
    // The counter moves only with a page that arrived, so the tap on the picture asks for page 2
    // again and no rows are skipped or doubled.
    EXPECT_EQ(page->page, 1) << "a failed page does not move the counter";
    EXPECT_EQ(shown(), firstOf(sandboxServers(1, 0), 10));

    press(picture);
    settle();
    EXPECT_FALSE(page->view()->viewWithTag(1001));
    EXPECT_EQ(serverRequests(), (std::vector<std::string> { "today 1 1", "today 2 1", "today 2 1" }));
    EXPECT_EQ(shown(), sandboxServers(1, 0)) << "each page once";
    TestSupport::expectRealFlow(peer.server);
}

TEST_F(NewServerPage, TheSandboxsTodayFollowsTheClientsClock)
{
    open();
    // Taken before the clock moves, because sandboxServers answers for the sandbox's current day.
    const auto tomorrow = sandboxServers(1, 1);
    const std::string fixed = "星河3服@1709348400"; // 2024-03-02 11:00 +08:00, a fixed open time
    ASSERT_NE(std::find(tomorrow.begin(), tomorrow.end(), fixed), tomorrow.end());

    // One day takes the sandbox from March 1 to March 2. The fixed time 1709348400 stays as it is
    // and falls on the new today, while a time tied to the day moves along: 1709258400 becomes
    // 1709344800, again 10:00.
    driver->advance(24 * 3600);
    page->gameTable->refreshHeader()->beginRefreshing();
    settle();
    // The pull brought only the first page. This call adds the second, so the list can be compared
    // with the whole day.
    page->getServer();
    settle();
    EXPECT_EQ(shown(), sandboxServers(1, 0));
    const auto now = shown();
    EXPECT_NE(std::find(now.begin(), now.end(), fixed), now.end()) << "yesterday's tomorrow is today";
    // A server that opens at 10:00 of the sandbox's today does so on the new today.
    EXPECT_NE(std::find(now.begin(), now.end(), "星河4服@" + std::to_string(1709258400 + 24 * 3600)), now.end());
    TestSupport::expectRealFlow(peer.server);
}

}
