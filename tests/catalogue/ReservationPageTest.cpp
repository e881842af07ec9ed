/*
 * Takes the reservation page and the user's own list of reservations through reserving,
 * cancelling, paging and bad replies over the sandbox server. The action "reserve" with a gameid
 * both makes a reservation and cancels it, so tests count its entries in the request log and then
 * read the rows and button texts again. The page keeps its rows as JSON by section, and helpers
 * find a game there by id before asking the table for its cell. Tests that reserve log in first,
 * since a tap while logged out leads to the login screen. Held replies keep a request in flight
 * while the test taps or pages again.
 */
#include "catalogue/ReserveGameCell.h"
#include "catalogue/ReserveGameVC.h"
#include "catalogue/ReserveMyGameCell.h"
#include "catalogue/ReserveMyGameVC.h"
#include "screenparts/lists/BTGameCell.h"
#include "screenparts/lists/H5GameCell.h"
#include "screenparts/lists/ZKGameCell.h"
#include "kernel/base/BaseVC.h"
#include "gamedetail/BTGameDetailVC.h"
#include "platform/foundation/RunLoop.h"
#include "platform/ui/GradientLayer.h"
#include "platform/ui/Button.h"
#include "platform/ui/IndexPath.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/RefreshFooter.h"
#include "platform/ui/RefreshHeader.h"
#include "platform/ui/TableView.h"
#include "sandbox/HandlerRegistry.h"
#include "sandbox/Reply.h"
#include "tests/channels/ChannelPagesFixture.h"
#include "tests/support/RealFlow.h"
#include "tests/support/RealWait.h"
#include "tests/support/ReplyKind.h"

#include <chrono>
#include <optional>
#include <string>
#include <vector>

namespace {

using Fnd::Json;

class ReservationPage : public ChannelPagesTests::ChannelPagesFixture {
protected:
    void open()
    {
        show(BaseVC::make());
        page = ReserveGameVC::make();
        navigation->pushViewController(page, false);
        settle();
    }
    // This name hides the fixture's logIn, hence the qualified call. The paging test inserts its
    // reservations for uid 10002, so it relies on this account being that user.
    void logIn() { ChannelPagesFixture::logIn("demo002", "demo456"); }
    bool loginShown() const
    {
        auto top = driver->topViewController();
        // Either of the two screens counts as the login. With no controller on top the answer is
        // false.
        const std::string name = top ? top->className() : "";
        return name == "LoginVC" || name == "MobileRegisterVC";
    }
    std::optional<UI::IndexPath> reservationRow(const std::string& gameid) const
    {
        // The outer index is the section and the inner one the row, as in the table. The first
        // match wins if a game stands in two sections.
        for (std::size_t s = 0; s < page->m_gameArray.size(); ++s)
            for (std::size_t r = 0; r < page->m_gameArray[s].size(); ++r)
                if (page->m_gameArray[s][r]["gameid"].description() == gameid)
                    return UI::IndexPath::forRow(static_cast<std::int64_t>(r), static_cast<std::int64_t>(s));
        return std::nullopt;
    }
    // The row of the game on screen.
    std::shared_ptr<ReserveGameCell> reservationCell(const std::string& gameid)
    {
        auto row = reservationRow(gameid);
        EXPECT_TRUE(row) << gameid;
        if (!row)
            return nullptr;
        // Brings the row on screen first, so that the cell returned can be tapped. Calling this
        // again after a reply gives the cell as the table then has it.
        page->tableView()->scrollToRowAtIndexPath(*row, UI::TableViewScrollPosition::Top, false);
        settle();
        return std::dynamic_pointer_cast<ReserveGameCell>(page->tableView()->cellForRowAtIndexPath(*row));
    }
    // A missing cell gives "?", which fails the text comparison without following a null pointer.
    std::string buttonText(const std::shared_ptr<ReserveGameCell>& cell) const { return cell ? cell->parts.btnLab->text().utf8() : "?"; }
    std::vector<std::string> myRows(const ReserveMyGameVC& mine) const
    {
        std::vector<std::string> ids;
        // The cast allows dataAry to be called through a const reference; the loop only reads the
        // rows.
        for (const auto& row : const_cast<ReserveMyGameVC&>(mine).dataAry())
            ids.push_back((*row.dictionary())["gameid"].description());
        return ids;
    }
    std::shared_ptr<ReserveMyGameVC> openMine()
    {
        EXPECT_TRUE(driver->tap(page->myReserveBtn));
        settle();
        // Null if another screen is on top, such as the login, so callers assert the result before
        // using it.
        return std::dynamic_pointer_cast<ReserveMyGameVC>(navigation->topViewController());
    }

    std::shared_ptr<ReserveGameVC> page;
};

TEST_F(ReservationPage, LoggedOutTheButtonAndMyReservationsOpenTheLoginAndSendNothing)
{
    open();
    auto cell = reservationCell("104");
    ASSERT_TRUE(cell);
    EXPECT_EQ(buttonText(cell), "预约\n领券");
    ASSERT_TRUE(driver->tap(cell->parts.attendBtn));
    settle();
    EXPECT_TRUE(loginShown());
    EXPECT_TRUE(fieldOf("reserve", "gameid").empty());
    // Closes the first login screen. If it stayed on top, loginShown would be true again whatever
    // the second tap did.
    driver->topViewController()->dismissViewController(false);
    settle();
    ASSERT_TRUE(driver->tap(page->myReserveBtn));
    settle();
    EXPECT_TRUE(loginShown());
    // The value "0" marks the reservation page's own list and "1" the user's reservations. A
    // single "0" shows that the tap on the button asked for no list.
    EXPECT_TRUE(fieldOf("reserve_gamelist_v2", "user_reserve") == std::vector<std::string> { "0" });
    TestSupport::expectRealFlow(peer.server);
}

// Reserving shows the card with the sandbox's voucher and lists the game under "我的预约";
// cancelling it there reloads page 1 and tells the reservation page, whose button reads
// "预约\n领券" again.
TEST_F(ReservationPage, ReserveThenCancelFromMyReservations)
{
    logIn();
    open();
    auto cell = reservationCell("104");
    ASSERT_TRUE(cell);
    ASSERT_TRUE(driver->tap(cell->parts.attendBtn));
    settle();
    EXPECT_EQ(fieldOf("reserve", "gameid"), std::vector<std::string> { "104" });
    ASSERT_TRUE(page->m_SuccessTipView);
    EXPECT_TRUE(driver->viewWithText("10元无门槛代金券"));
    // Looks the row up again after the reply, so the text is that of the reloaded table and not of
    // the cell that was tapped.
    EXPECT_EQ(buttonText(reservationCell("104")), "已预约");
    page->closeSuccessTipView();

    auto mine = openMine();
    ASSERT_TRUE(mine);
    EXPECT_EQ(myRows(*mine), std::vector<std::string> { "104" });
    auto row = std::dynamic_pointer_cast<ReserveMyGameCell>(mine->tableView()->cellForRowAtIndexPath(UI::IndexPath::forRow(0, 0)));
    ASSERT_TRUE(row);
    EXPECT_EQ(row->parts.btnLab->text(), "已预约");
    // btnLayer is hidden for a reserved game and visible again once the reservation is gone, as
    // the end of this test checks.
    EXPECT_TRUE(row->parts.btnLayer->isHidden());
    ASSERT_TRUE(driver->tap(row->parts.attendBtn));
    settle();
    ASSERT_TRUE(mine->m_cancelTipView);
    // Still the one entry from reserving: the tap on a reserved row opened the confirmation and
    // sent nothing.
    EXPECT_EQ(fieldOf("reserve", "gameid").size(), 1u) << "the confirmation comes first";
    ASSERT_TRUE(driver->tapText("确定取消"));
    settle();
    // Cancelling sends the same action and gameid as reserving, so the log now holds 104 twice.
    EXPECT_EQ(fieldOf("reserve", "gameid"), (std::vector<std::string> { "104", "104" }));
    EXPECT_FALSE(mine->m_cancelTipView);
    std::vector<std::string> pages;
    // The reservation page uses the same action, so user_reserve "1" picks out the requests of the
    // user's own list. decoded is tested first because a logged request may have none.
    for (const auto& request : peer.server.requests())
        if (request.decoded && request.decoded->action == "reserve_gamelist_v2" && request.decoded->value("user_reserve") == "1")
            pages.push_back(request.decoded->value("page"));
    // One request from opening the list and one from the reload after cancelling, both for page 1.
    EXPECT_EQ(pages, (std::vector<std::string> { "1", "1" }));
    EXPECT_TRUE(myRows(*mine).empty());
    // With the last row gone, the empty picture becomes the table's footer.
    EXPECT_EQ(mine->tableView()->tableFooterView(), mine->footView());

    navigation->popViewController(false);
    settle();
    auto again = reservationCell("104");
    auto index = reservationRow("104");
    ASSERT_TRUE(index);
    // Checks the stored status as well as the button, so a button redrawn over stale row data
    // would not pass.
    EXPECT_EQ(page->m_gameArray[index->section][index->row]["status"].description(), "0");
    EXPECT_EQ(buttonText(again), "预约\n领券");
    EXPECT_FALSE(again->parts.btnLayer->isHidden());
    TestSupport::expectRealFlow(peer.server);
}

TEST_F(ReservationPage, ADoubleTapSendsOneReserve)
{
    logIn();
    open();
    auto cell = reservationCell("105");
    ASSERT_TRUE(cell);
    // Set after the page has loaded and for "reserve" alone, so the list requests are still
    // answered.
    TestSupport::putReply(peer.server, "reserve", TestSupport::ReplyKind::Held);
    ASSERT_TRUE(driver->tap(cell->parts.attendBtn));
    // Waits until the first request is at the server, so the second tap is sure to meet it in
    // flight.
    ASSERT_TRUE(peer.server.waitForHeld(1, TestSupport::realWaitDuration()));
    // Past the button's own 0.2 s guard: only the game's request in flight holds the tap.
    driver->advance(0.3);
    ASSERT_TRUE(driver->tap(cell->parts.attendBtn));
    // Each guard alone: a row of the game that would ask to cancel opens no confirmation, and a
    // confirmation shown meanwhile sends no second "reserve".
    page->attend(Json::object({ { "gameid", "105" }, { "status", "1" } }));
    // A status of "1" would normally bring up the confirmation; with the request for 105 still
    // out, attend does nothing.
    EXPECT_FALSE(page->m_cancelTipView);
    // Puts the confirmation up directly, going round the check in attend, so that cancelTipClick
    // is tested by itself.
    page->addCancelTipView(Fnd::Str("105"));
    ASSERT_TRUE(page->m_cancelTipView);
    page->cancelTipClick();
    peer.server.releaseHeld();
    settle();
    // The second tap, attend and cancelTipClick each had a chance to send; a single entry means
    // that none of them did.
    EXPECT_EQ(fieldOf("reserve", "gameid"), std::vector<std::string> { "105" });
    EXPECT_EQ(buttonText(reservationCell("105")), "已预约");
    // A game without a voucher gets the plain card.
    EXPECT_TRUE(driver->viewWithText("预约成功!"));
    TestSupport::expectRealFlow(peer.server);
}

// The reservation list: empty without the empty picture until its reply; a good reply fills it,
// a failed one keeps it, a refused one empties it without the picture, an ok reply without a list
// shows the picture and a short one takes it away again.
TEST_F(ReservationPage, TheListBeforeAndAfterGoodFailedRefusedEmptyAndShortReplies)
{
    // Written out in place of open(), which settles and would wait for the held reply.
    show(BaseVC::make());
    TestSupport::putReply(peer.server, "reserve_gamelist_v2", TestSupport::ReplyKind::Held);
    page = ReserveGameVC::make();
    navigation->pushViewController(page, false);
    ASSERT_TRUE(peer.server.waitForHeld(1, TestSupport::realWaitDuration()));
    auto table = page->tableView();
    // The count is optional, and -1 stands for no answer, which keeps that apart from a true 0.
    EXPECT_EQ(page->numberOfSectionsInTableView(*table).value_or(-1), 0);
    EXPECT_EQ(table->tableFooterView(), nullptr);
    peer.server.releaseHeld();
    settle();
    // The number of sections after a good reply, which the failed one must leave as it is.
    const auto sections = page->m_timeArray.size();
    ASSERT_GT(sections, 0u);
    EXPECT_EQ(table->tableFooterView(), nullptr);

    // Sets the next answer, asks for the list again and waits. The steps share one page, so each
    // starts from what the one before left.
    auto reply = [&](const TestSupport::Reply& served) {
        TestSupport::putReply(peer.server, "reserve_gamelist_v2", served);
        page->getNewGameList();
        settle();
    };
    reply(TestSupport::ReplyKind::ServerError);
    EXPECT_EQ(page->m_timeArray.size(), sections);
    // Comes after the failed reply while the list still has rows, so the refusal has something to
    // empty.
    reply(R"({"state":"error","msg":"系统繁忙"})");
    EXPECT_TRUE(page->m_timeArray.empty());
    EXPECT_EQ(page->numberOfSectionsInTableView(*table).value_or(-1), 0);
    EXPECT_EQ(table->tableFooterView(), nullptr);
    // The list is already empty at this point; what changes is the footer. A refusal shows no
    // picture, an ok reply without a list shows footView.
    reply(R"({"state":"ok","data":{}})");
    EXPECT_TRUE(page->m_timeArray.empty());
    EXPECT_EQ(table->tableFooterView(), page->footView());
    // One section with one row is enough to bring back the section title and row count and to
    // remove the footer again.
    reply(R"({"state":"ok","data":[{"time_lable":"本周","list":[{"gameid":"1","gamename":"甲","status":"0"}]}]})");
    EXPECT_EQ(page->m_timeArray, (std::vector<std::string> { "本周" }));
    EXPECT_EQ(page->numberOfRowsInSection(*table, 0), 1);
    EXPECT_EQ(table->tableFooterView(), nullptr);
}

TEST_F(ReservationPage, FirstReleasesReadTodayAndYesterdayAndUseTheChannelRows)
{
    open();
    // The two tabs share the width just under the bar.
    const double W = UI::Screen::main().width();
    const double S = UI::Screen::main().statusBarHeight();
    // With W = 375 and a status bar of 20, both tabs are 187.5 wide and lie at y = 64, the second
    // starting at x = 187.5.
    EXPECT_EQ(page->m_btn_1->frame(), (Gfx::Rect { 0, S + 44, W / 2, 40 }));
    EXPECT_EQ(page->m_btn_2->frame(), (Gfx::Rect { W / 2, S + 44, W / 2, 40 }));
    // dayText(1) is yesterday, here a leap day, so counting back crosses the end of a month.
    // Titles for days before yesterday stay plain dates.
    EXPECT_EQ(ReserveGameVC::dayText(1), "2024-02-29");
    EXPECT_EQ(page->m_firstTitleArray, (std::vector<std::string> { "今日首发", "昨日首发", "2024-02-28", "2024-02-26" }));
    ASSERT_TRUE(driver->tapText("新游首发"));
    settle();
    // The button for the user's reservations belongs to the reservation tab, so it goes away here
    // and returns with that tab.
    EXPECT_TRUE(page->myReserveBtn->isHidden());
    auto table = page->m_newGameTableView;
    // The cell class is chosen row by row: section 0 holds two different classes and section 1
    // starts with a third.
    EXPECT_TRUE(std::dynamic_pointer_cast<BTGameCell>(table->cellForRowAtIndexPath(UI::IndexPath::forRow(0, 0))));
    EXPECT_TRUE(std::dynamic_pointer_cast<ZKGameCell>(table->cellForRowAtIndexPath(UI::IndexPath::forRow(1, 0))));
    EXPECT_TRUE(std::dynamic_pointer_cast<H5GameCell>(table->cellForRowAtIndexPath(UI::IndexPath::forRow(0, 1))));
    ASSERT_TRUE(driver->tapText("新游预约"));
    settle();
    EXPECT_FALSE(page->myReserveBtn->isHidden());
    TestSupport::expectRealFlow(peer.server);
}


// Twelve a page: load-more shows at a full page and hides below it. A later page still held
// when the list is pulled down is dropped: the first page's rows only.
TEST_F(ReservationPage, MyReservationsPageByTwelveAndDropALateLaterPage)
{
    // Adds up to ten games that are not reservable yet, so that the total goes past one page of
    // 12.
    sql("INSERT INTO reserve_games (gameid, launch_day, sort) SELECT gameid, 9, gameid FROM games "
        "WHERE gameid NOT IN (SELECT gameid FROM reserve_games) ORDER BY gameid LIMIT 10");
    // Reserves all of them for the user before the page opens, so the first request already finds
    // them.
    sql("INSERT INTO game_reservations (uid, gameid) SELECT 10002, gameid FROM reserve_games");
    std::size_t total = 0;
    peer.server.withDatabase([&](Sandbox::Database& database) { total = database.query("SELECT gameid FROM reserve_games").size(); });
    ASSERT_GT(total, 12u);
    // Two full pages would not do. With 15 games page 2 has 3 rows and load-more hides; with 24 it
    // would be full and load-more would stay.
    ASSERT_LT(total, 24u);
    logIn();
    open();
    auto mine = openMine();
    ASSERT_TRUE(mine);
    EXPECT_EQ(myRows(*mine).size(), 12u);
    EXPECT_FALSE(mine->tableView()->refreshFooter()->isHidden());

    TestSupport::putReply(peer.server, "reserve_gamelist_v2", TestSupport::ReplyKind::Held);
    // Page 2 is asked for and held, so it is still out when the list is pulled down.
    mine->loadNextPage();
    ASSERT_TRUE(peer.server.waitForHeld(1, TestSupport::realWaitDuration()));
    mine->refreshFirstPage();
    // Must send nothing, since page 1 is being asked for; a request here would appear as a fifth
    // entry in the log below.
    mine->loadNextPage();
    auto deadline = std::chrono::steady_clock::now() + TestSupport::realWaitDuration();
    // The four are the reservation page's own list, the user's first page, the held page 2 and the
    // refreshed page 1.
    while (fieldOf("reserve_gamelist_v2", "page").size() < 4 && std::chrono::steady_clock::now() < deadline)
        Fnd::RunLoop::main().runOnce();
    // Page 2 is still held, so the 12 rows waited for can only be a first page. Both loops share
    // one deadline.
    while (mine->dataAry().size() != 12u && std::chrono::steady_clock::now() < deadline)
        Fnd::RunLoop::main().runOnce();
    peer.server.releaseHeld();
    settle();
    // The late page 2 must neither add its rows nor move the counter.
    EXPECT_EQ(mine->page, 1);
    EXPECT_EQ(myRows(*mine).size(), 12u) << "the first page's rows only";
    EXPECT_EQ(fieldOf("reserve_gamelist_v2", "page"), (std::vector<std::string> { "1", "1", "2", "1" }))
        << "no load-more while the first page is asked for";

    // Page 2 can be asked for again, so dropping the late reply did not leave the list waiting for
    // it.
    mine->loadNextPage();
    settle();
    EXPECT_EQ(mine->page, 2);
    // The short second page is appended to the first 12 rows and completes the total, with no row
    // missing or doubled.
    EXPECT_EQ(myRows(*mine).size(), total);
    EXPECT_TRUE(mine->tableView()->refreshFooter()->isHidden());
    TestSupport::expectRealFlow(peer.server);
}

}
