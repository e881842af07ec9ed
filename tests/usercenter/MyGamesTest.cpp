/*
 * Runs the user centre's game, gift and footprint pages against a sandbox server, and checks the
 * widgets, the requests sent and sometimes the database rows. A typical test prepares data or a
 * canned reply, pushes a page, waits for the replies and then reads the page's members directly.
 * The order matters: a canned reply has to be in place before the page that asks for it is pushed,
 * and a held reply must be released before settle can finish. The last test needs no server or
 * page, since it feeds parsed JSON straight into one game row.
 */
#include "api/facades/CommunityApi.h"
#include "api/facades/GameApi.h"
#include "api/transport/HTTPError.h"
#include "kernel/models/GameModel.h"
#include "kernel/base/BaseNavVC.h"
#include "gamedetail/BTGameDetailVC.h"
#include "kernel/models/GiftModel.h"
#include "platform/services/Pasteboard.h"
#include "platform/ui/AlertController.h"
#include "platform/ui/Button.h"
#include "platform/ui/GradientLayer.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/IndexPath.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/RefreshFooter.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TableView.h"
#include "platform/ui/Window.h"
#include "sandbox/Database.h"
#include "tests/payment/LedgerFixture.h"
#include "tests/support/RealFlow.h"
#include "tests/support/ReplyKind.h"
#include "usercenter/MyGameCell.h"
#include "usercenter/MyGameVC.h"
#include "usercenter/MyGiftCell.h"
#include "usercenter/MyGiftVC.h"
#include "usercenter/MyInfoCenterVC.h"
#include "usercenter/MyTrackVC.h"

#include <string>
#include <vector>

namespace LedgerTests {

// Adds the steps these tests share to the ledger fixture: opening the centre on a tab, making a
// favourite, reaching a table row and reading back what was asked or stored.
class MyGamesTest : public LedgerFixture {
protected:
    // The show type is set before the push so that the page already has it when it appears. In
    // these tests 0 opens my games and 1 opens my gifts, while -1, 2 and 3 open neither.
    std::shared_ptr<MyInfoCenterVC> openCentre(std::int32_t showType)
    {
        auto centre = MyInfoCenterVC::make();
        centre->setShowType(showType);
        push(centre);
        return centre;
    }
    // Favourites a game the way the detail page does.
    void favourite(const std::string& gameid)
    {
        // The callback sets this flag through a reference, so the helper waits for the reply
        // before it returns. A failed ASSERT leaves just this helper, and the calling test carries
        // on.
        bool done = false;
        GameApi::userCollectGame(
            Fnd::Str(gameid), 1, [&](Fnd::Json&& reply) { done = reply["state"].text() == "ok"; },
            [](Fnd::Json&&) { ADD_FAILURE() << "no login"; }, [](const HTTPError&) { ADD_FAILURE() << "transport"; });
        // A held reply elsewhere keeps settle from ending.
        ASSERT_TRUE(turnUntil([&] { return done; })) << gameid;
    }
    // Keeps the order of the list, so comparing the result checks the order of the rows as well as
    // their presence.
    static std::vector<std::string> ids(const std::vector<std::shared_ptr<GameModel>>& games)
    {
        std::vector<std::string> found;
        for (const auto& game : games)
            found.push_back(game->gameid.utf8());
        return found;
    }
    // Gives null when the row has no cell or the cell is of another type, so callers assert the
    // pointer before reading its labels. The layout pass comes first because a table may not have
    // built its cells yet.
    template<class Cell>
    static std::shared_ptr<Cell> cell(const std::shared_ptr<UI::TableView>& table, int row)
    {
        table->layoutIfNeeded();
        return std::dynamic_pointer_cast<Cell>(table->cellForRowAtIndexPath(UI::IndexPath::forRow(row, 0)));
    }
    // A finger held still on the table's row for `seconds`.
    void press(const std::shared_ptr<UI::TableView>& table, int row, double seconds)
    {
        // Row frames depend on layout, so it is brought up to date before the frame is read. The
        // middle of the row is in the table's own coordinates and has to be converted before the
        // driver can touch it. Using the same point as start and end makes the drag a motionless
        // press.
        table->layoutIfNeeded();
        Gfx::Rect frame = table->rectForRowAtIndexPath(UI::IndexPath::forRow(row, 0));
        Gfx::Point point = table->convertPointTo({ frame.midX(), frame.midY() }, nullptr);
        driver->drag(point, point, seconds, 4);
        settle();
    }
    std::string lastAsked(const std::string& action, const std::string& key)
    {
        auto asked = requests(action);
        return asked.empty() || !asked.back().decoded ? std::string("<none>") : asked.back().decoded->value(key);
    }
    // Reads the server's table directly, so a test can tell a favourite that was really cancelled
    // from a row that merely left the screen. The rows are sorted by gameid, which makes the
    // result independent of the order in which the favourites were made.
    std::vector<std::string> favouritesOf(std::int64_t uid)
    {
        std::vector<std::string> found;
        server.withDatabase([&](Sandbox::Database& database) {
            for (const auto& row : database.query("SELECT gameid FROM game_favorites WHERE uid = ? ORDER BY gameid", { uid }))
                found.push_back(std::to_string(std::get<std::int64_t>(row.at("gameid"))));
        });
        return found;
    }
};

// Follows one favourite from the list through the long press and the confirmation to its removal,
// after first checking that a pending or failed load is not shown as an empty list.
TEST_F(MyGamesTest, MyGamesListsAFavouriteAndALongPressWithYesCancelsIt)
{
    // Made before any page opens, so the list is known not to be empty on the server. An empty
    // table in the loop below therefore means that the page has not arrived or has failed.
    favourite("202");
    // Before the first page, and after a first page that fails: no rows and no picture.
    for (const TestSupport::Reply& reply : { TestSupport::ReplyKind::Held, TestSupport::ReplyKind::ServerError }) {
        TestSupport::putReply(server, "user_game", reply);
        auto waiting = MyInfoCenterVC::make();
        waiting->setShowType(0);
        navigation->pushViewController(waiting, false);
        // With a reply held, settle would not end, so this case waits until the server holds
        // exactly one request. The failing reply does come back and can be settled normally.
        if (reply.isHeld()) {
            ASSERT_TRUE(turnUntil([&] { return server.heldCount() == 1; }));
        } else {
            settle();
        }
        auto& list = *waiting->myGameVC;
        EXPECT_TRUE(list.gameAry.empty());
        EXPECT_EQ(list.gameTable()->numberOfRowsInSection(0), 0);
        // The empty-list picture is shown by making footView the table's footer. It must not
        // appear here, because neither a pending nor a failed load proves that there are no
        // favourites.
        EXPECT_NE(list.gameTable()->tableFooterView(), list.footView());
        // The held reply has to go out before settle and the pop. Clearing the requests afterwards
        // lets the checks below see just those of the centre opened next.
        server.releaseHeld();
        settle();
        navigation->popViewController(false);
        settle();
        server.clearRequests();
    }

    auto centre = openCentre(0);
    settle();
    EXPECT_EQ(centre->title().utf8(), "我的游戏");
    EXPECT_EQ(centre->myGameBtn->currentTitleColor(), Gfx::Color::rgb(0x288DFF));
    EXPECT_EQ(centre->myGiftBtn->currentTitleColor(), Gfx::Color::rgb(0x333333));
    // The gifts tab loads only when selected.
    EXPECT_FALSE(centre->myGiftVC->isViewLoaded());
    EXPECT_TRUE(requests("user_card").empty());
    auto& games = *centre->myGameVC;
    ASSERT_EQ(ids(games.gameAry), std::vector<std::string> { "202" });
    EXPECT_EQ(lastAsked("user_game", "page"), "1");

    auto row = cell<MyGameCell>(games.gameTable(), 0);
    ASSERT_TRUE(row);
    EXPECT_EQ(row->nameLab->text().utf8(), "九州仙缘");
    EXPECT_EQ(row->desLab->text().utf8(), "多人推荐");
    EXPECT_FALSE(row->manImg->isHidden());

    // A press of 1.3 seconds is long enough to count as a long press, which asks for confirmation
    // before anything is cancelled.
    press(games.gameTable(), 0, 1.3);
    auto alert = std::dynamic_pointer_cast<UI::AlertController>(driver->topViewController());
    ASSERT_TRUE(alert);
    EXPECT_EQ(alert->title().utf8(), "是否取消收藏");
    ASSERT_TRUE(driver->tapText("是"));
    driver->advance(0.5);
    settle();
    // The favourite must be gone from the database as well as from the page's own list.
    EXPECT_TRUE(favouritesOf(10001).empty());
    EXPECT_TRUE(games.gameAry.empty());
    // This time the list is empty after a successful load and a cancel, so the picture does become
    // the footer, unlike in the loop above.
    EXPECT_EQ(games.gameTable()->tableFooterView(), games.footView());
    TestSupport::expectRealFlow(server);
}

// Checks show types that match no tab, then the two ways of choosing one by hand. Each page loads
// on its first selection and is not asked for again when the user returns to it.
TEST_F(MyGamesTest, AnUnknownShowTypeSelectsNothingUntilATabOrASwipe)
{
    for (std::int32_t showType : { -1, 3 }) {
        SCOPED_TRACE(showType);
        auto other = openCentre(showType);
        // Moves the clock on a full second, so that a tab selected after a delay would also be
        // noticed.
        driver->advance(1.0);
        settle();
        EXPECT_EQ(other->myGameBtn->currentTitleColor(), Gfx::Color::rgb(0x333333));
        EXPECT_EQ(other->myGiftBtn->currentTitleColor(), Gfx::Color::rgb(0x333333));
        EXPECT_TRUE(requests("user_game").empty());
        EXPECT_TRUE(requests("user_card").empty());
        navigation->popViewController(false);
        settle();
    }
    // Another value without a tab, but this page stays open, so the swipe and the taps below start
    // from a state where nothing is selected.
    auto centre = openCentre(2);
    driver->advance(1.0);
    settle();
    EXPECT_EQ(centre->myGameBtn->currentTitleColor(), Gfx::Color::rgb(0x333333));
    EXPECT_EQ(centre->myGiftBtn->currentTitleColor(), Gfx::Color::rgb(0x333333));
    EXPECT_FALSE(centre->myGameVC->isViewLoaded());
    EXPECT_FALSE(centre->myGiftVC->isViewLoaded());
    EXPECT_TRUE(requests("user_game").empty());
    EXPECT_TRUE(requests("user_card").empty());

    // A swipe that comes to rest on the second page selects my gifts.
    const double w = UI::Screen::main().width();
    // Setting the offset does not stand for a finished swipe by itself, so the end of the
    // deceleration is reported by hand. An offset of one full width is page 1 counting from 0,
    // which is my gifts.
    centre->mainScroll->setContentOffset({ w, 0 });
    centre->scrollViewDidEndDecelerating(*centre->mainScroll);
    settle();
    EXPECT_EQ(centre->myGiftBtn->currentTitleColor(), Gfx::Color::rgb(0x288DFF));
    EXPECT_EQ(requests("user_card").size(), 1u);
    EXPECT_TRUE(requests("user_game").empty());

    ASSERT_TRUE(driver->tap(centre->myGameBtn));
    driver->advance(1.0);
    settle();
    EXPECT_EQ(centre->myGameBtn->currentTitleColor(), Gfx::Color::rgb(0x288DFF));
    // The underline is centred under a tab half a screen wide, with 70 points taken as its own
    // width. On a screen 400 points wide this gives (200 - 70) / 2 = 65 for games, and 200 + 65 =
    // 265 for gifts further down.
    EXPECT_EQ(centre->lineView->frame().minX(), (w / 2 - 70) / 2);
    // The list runs from under the game page's 30-point top to that page's bottom.
    EXPECT_DOUBLE_EQ(centre->myGameVC->gameTable()->frame().maxY(), centre->myGameVC->view()->bounds().height());
    EXPECT_DOUBLE_EQ(centre->myGameVC->view()->frame().height(), centre->mainScroll->frame().height());
    EXPECT_EQ(requests("user_game").size(), 1u);
    // Back to gifts: the loaded page keeps its list and asks nothing again.
    ASSERT_TRUE(driver->tap(centre->myGiftBtn));
    driver->advance(1.0);
    settle();
    EXPECT_EQ(centre->lineView->frame().minX(), w / 2 + (w / 2 - 70) / 2);
    EXPECT_EQ(requests("user_card").size(), 1u);
    TestSupport::expectRealFlow(server);
}

// Covers a cancel whose reply arrives after the list has been reloaded. The row to remove must be
// found by game id, since the index that was pressed may by then belong to another game.
TEST_F(MyGamesTest, ACancelledFavouriteLeavesByItsIdWhenTheRowsMovedMeanwhile)
{
    favourite("101");
    favourite("202");
    auto centre = openCentre(0);
    settle();
    auto& games = *centre->myGameVC;
    // The later favourite comes first, which puts 101 at index 1, the row pressed below.
    ASSERT_EQ(ids(games.gameAry), (std::vector<std::string> { "202", "101" }));

    // The server still carries out the cancel and just its reply is kept back, which leaves time
    // for the list to change before the page hears of it.
    TestSupport::putReply(server, "game_favorite_cancel", TestSupport::ReplyKind::Held);
    press(games.gameTable(), 1, 1.3);
    ASSERT_TRUE(driver->tapText("是"));
    driver->advance(0.5);
    ASSERT_TRUE(turnUntil([&] { return server.heldCount() == 1; }));
    // Meanwhile another favourite arrives and the list reloads: 101 is gone on the server.
    favourite("303");
    games.refreshFirstPage();
    // Waits for the expected ids rather than settling, because the cancel's reply is still held.
    // Index 1 now holds 202, where 101 stood when it was pressed.
    ASSERT_TRUE(turnUntil([&] { return ids(games.gameAry) == std::vector<std::string> { "303", "202" }; }));
    server.releaseHeld();
    settle();
    // The late reply finds no 101 to remove, so both rows stay. Removing by the old index 1 would
    // have taken 202 off the screen although it is still a favourite in the database.
    EXPECT_EQ(ids(games.gameAry), (std::vector<std::string> { "303", "202" }));
    EXPECT_EQ(favouritesOf(10001), (std::vector<std::string> { "202", "303" }));
    TestSupport::expectRealFlow(server);
}

// Checks that a failed load leaves the page number alone, so the next attempt fetches the same
// page and no rows are skipped or doubled.
TEST_F(MyGamesTest, AFailedLoadMoreIsAskedForAgainAndAppendsOnce)
{
    // Fourteen favourites make one full page of 10 and a second page of 4. They are written
    // straight to the table, so they are there before the first request.
    sql("INSERT INTO game_favorites (uid, gameid) SELECT 10001, gameid FROM games ORDER BY gameid LIMIT 14");
    auto centre = openCentre(0);
    settle();
    auto& games = *centre->myGameVC;
    ASSERT_EQ(games.gameAry.size(), 10u);

    // The fault is given -1 and stays until clearFaults, so a repeated attempt during this load
    // would fail as well.
    TestSupport::putReply(server, "user_game", TestSupport::ReplyKind::Closed, -1);
    games.loadNextPage();
    settle();
    server.clearFaults();
    // The number must stay at 1 after the failure. Had it moved to 2, the next load would ask for
    // page 3 and the last four games would be missed.
    EXPECT_EQ(games.page(), 1);
    EXPECT_EQ(games.gameAry.size(), 10u);
    games.loadNextPage();
    settle();
    EXPECT_EQ(lastAsked("user_game", "page"), "2");
    // The ten rows already there plus the four of page 2, which were appended once.
    EXPECT_EQ(games.gameAry.size(), 14u);
    // Past the end: the rows stay and the load-more footer hides.
    games.loadNextPage();
    settle();
    EXPECT_EQ(games.gameAry.size(), 14u);
    EXPECT_TRUE(games.gameTable()->refreshFooter()->isHidden());
    // Running out of pages is not the same as an empty list, so the picture stays away while there
    // are rows.
    EXPECT_NE(games.gameTable()->tableFooterView(), games.footView());
    TestSupport::expectRealFlow(server);
}

// Claims a gift through the API first, then follows its code from that reply to the row's label
// and on to the pasteboard.
TEST_F(MyGamesTest, MyGiftsListsAClaimedGiftAndCopiesItsCode)
{
    logIn("demo002", "demo456");
    // Filled in by the claim's reply, so settle has to run before it is read. The later checks
    // compare with this value, because the code is handed out at run time.
    std::string code;
    GameApi::getGift(
        Fnd::Str("1001"), [&](Fnd::Json&& reply) { code = reply["data"]["card"].text(); },
        [](Fnd::Json&&) { ADD_FAILURE() << "no login"; }, [](const HTTPError&) { ADD_FAILURE() << "transport"; });
    settle();
    ASSERT_FALSE(code.empty());

    auto centre = openCentre(1);
    driver->advance(1.0);
    settle();
    EXPECT_EQ(centre->myGiftBtn->currentTitleColor(), Gfx::Color::rgb(0x288DFF));
    // Opening on my gifts leaves the other tab unloaded, the mirror image of opening on my games.
    EXPECT_FALSE(centre->myGameVC->isViewLoaded());
    EXPECT_TRUE(requests("user_game").empty());
    auto& gifts = *centre->myGiftVC;
    ASSERT_EQ(gifts.giftAry.size(), 1u);
    EXPECT_TRUE(gifts.noneImg()->isHidden());
    EXPECT_EQ(gifts.tipLab()->text().utf8(), "保留近期30日内的礼包领取记录哦~");

    auto row = cell<MyGiftCell>(gifts.giftTable(), 0);
    ASSERT_TRUE(row);
    EXPECT_EQ(row->nameLab->text().utf8(), "星河战纪新手礼包");
    EXPECT_EQ(row->desLab->text().utf8(), "礼包码：" + code);
    auto attributed = row->desLab->attributedText();
    ASSERT_TRUE(attributed);
    // The prefix "礼包码：" is four characters long, so the code starts at index 4 and ends at 4 +
    // size - 1. A code of 8 characters would cover 4 to 11. The byte size of the string serves as
    // a character count here, which holds for a code made of ASCII characters. Both ends must be
    // red, and the prefix must not be.
    EXPECT_EQ(attributed->attributesAt(4).color, Gfx::Color::rgb(0xFF0000));
    EXPECT_EQ(attributed->attributesAt(4 + code.size() - 1).color, Gfx::Color::rgb(0xFF0000));
    EXPECT_NE(attributed->attributesAt(0).color, Gfx::Color::rgb(0xFF0000));
    // A search limited to position 0 is a test for the prefix. The time after it depends on when
    // the gift was claimed, so it is not compared.
    EXPECT_EQ(row->typeLab->text().utf8().rfind("领取时间：", 0), 0u);

    ASSERT_TRUE(driver->tap(row->copyBtn));
    // The copied text is the bare code, without the label's prefix.
    EXPECT_EQ(Svc::Pasteboard::general().string().utf8(), code);
    EXPECT_EQ(toasts().back(), "已复制到剪切板");
    TestSupport::expectRealFlow(server);
}

// Before the first gift page comes: the empty table and no picture. A first page that is not
// a list hides the table and shows the picture; one that fails shows the picture over the table,
// one that is refused toasts its message too.
TEST_F(MyGamesTest, AFirstGiftPageThatIsNotAListHidesTheTableAndShowsThePicture)
{
    // The first of the page's states: nothing has arrived, so the table is visible but empty and
    // the picture, though already created, is hidden.
    TestSupport::putReply(server, "user_card", TestSupport::ReplyKind::Held);
    auto held = MyInfoCenterVC::make();
    held->setShowType(1);
    navigation->pushViewController(held, false);
    ASSERT_TRUE(turnUntil([&] { return server.heldCount() == 1; }));
    ASSERT_TRUE(held->myGiftVC && held->myGiftVC->noneImg());
    EXPECT_TRUE(held->myGiftVC->giftAry.empty());
    EXPECT_FALSE(held->myGiftVC->giftTable()->isHidden());
    EXPECT_TRUE(held->myGiftVC->noneImg()->isHidden());
    server.releaseHeld();
    settle();
    navigation->popViewController(false);
    settle();

    // No reply is put in place here, so the server answers by itself for a user who has claimed
    // nothing in this test.
    auto centre = openCentre(1);
    settle();
    auto& gifts = *centre->myGiftVC;
    EXPECT_TRUE(gifts.giftAry.empty());
    // The table is hidden in this case alone. After a failure it stays visible beneath the
    // picture, as the loop below checks.
    EXPECT_TRUE(gifts.giftTable()->isHidden());
    EXPECT_TRUE(gifts.giftTable()->refreshFooter()->isHidden());
    ASSERT_TRUE(gifts.noneImg());
    EXPECT_FALSE(gifts.noneImg()->isHidden());
    EXPECT_EQ(gifts.noneImg()->frame().minY(), 150);
    navigation->popViewController(false);
    settle();

    // One reply is a server failure without a message for the user, the other a well-formed answer
    // that refuses with a text. They must look the same apart from the toast.
    const TestSupport::Reply replies[] = { TestSupport::ReplyKind::ServerError, R"({"state":"error","msg":"礼包繁忙"})" };
    for (const auto& reply : replies) {
        SCOPED_TRACE(reply.name());
        TestSupport::putReply(server, "user_card", reply);
        auto failed = openCentre(1);
        settle();
        EXPECT_TRUE(failed->myGiftVC->giftAry.empty());
        EXPECT_FALSE(failed->myGiftVC->giftTable()->isHidden());
        EXPECT_FALSE(failed->myGiftVC->noneImg()->isHidden());
        // Just the written-out body carries a msg, so the toast is checked for that case and not
        // for the server error.
        if (reply.kind() == TestSupport::ReplyKind::Body) {
            ASSERT_FALSE(toasts().empty());
            EXPECT_EQ(toasts().back(), "礼包繁忙");
        }
        navigation->popViewController(false);
        settle();
    }
    TestSupport::expectRealFlow(server);
}

// Checks that opening a game records it as a footprint, and that a withdrawn game stays in the
// list but can no longer be opened.
TEST_F(MyGamesTest, FootprintsListTheGamesOpenedAndMarkWithdrawnOnes)
{
    logIn("demo002", "demo456");
    // Withdraws game 303 before the list is fetched, so its row arrives already marked as offline.
    sql("UPDATE games SET is_online = 0 WHERE gameid = 303");
    bool opened = false;
    GameApi::getGameInfo(
        Fnd::Str("104"), [&](Fnd::Json&& reply) { opened = reply["state"].text() == "ok"; },
        [](Fnd::Json&&) { ADD_FAILURE() << "no login"; }, [](const HTTPError&) { ADD_FAILURE() << "transport"; });
    settle();
    // The footprint comes from the request for the game's details, so that must have succeeded
    // before the list is worth checking.
    ASSERT_TRUE(opened);

    auto tracks = MyTrackVC::make();
    push(tracks);
    settle();
    EXPECT_EQ(tracks->title().utf8(), "我的足迹");
    // No user was set on this page, and the request then carries 0. The next test sets 10002 and
    // expects that number to be sent instead.
    EXPECT_EQ(lastAsked("community_game_track", "user_id"), "0");
    // Game 104, opened just now, comes first. The other three were not opened by this test and
    // come from the data the user already had.
    ASSERT_EQ(ids(tracks->gameAry), (std::vector<std::string> { "104", "201", "102", "303" }));
    auto withdrawn = cell<MyGameCell>(tracks->gameTable(), 3);
    ASSERT_TRUE(withdrawn);
    EXPECT_EQ(withdrawn->desLab->text().utf8(), "已下架");
    EXPECT_EQ(withdrawn->desLab->textColor(), Gfx::Color::rgb(0xFF0000));
    EXPECT_TRUE(withdrawn->manImg->isHidden());
    // The selection is reported to the page directly, without a touch. Row 3 is the withdrawn
    // game, so a toast appears and the footprint page must still be on top. Row 0 is online and
    // opens the detail page.
    tracks->didSelectRowAtIndexPath(*tracks->gameTable(), UI::IndexPath::forRow(3, 0));
    EXPECT_EQ(toasts().back(), "该游戏已退出江湖");
    EXPECT_EQ(navigation->topViewController(), tracks);
    tracks->didSelectRowAtIndexPath(*tracks->gameTable(), UI::IndexPath::forRow(0, 0));
    settle();
    EXPECT_TRUE(std::dynamic_pointer_cast<BTGameDetailVC>(navigation->topViewController()));
    TestSupport::expectRealFlow(server);
}

// An empty footprint list behaves differently from an empty favourites list: even after a
// successful load, the picture is not made the table's footer.
TEST_F(MyGamesTest, AnEmptyFootprintListKeepsTheFooterAndShowsNoPicture)
{
    answer("community_game_track", R"({"state":"ok","msg":"","data":[]})");
    auto tracks = MyTrackVC::make();
    tracks->setUser_id(10002);
    push(tracks);
    settle();
    EXPECT_EQ(lastAsked("community_game_track", "user_id"), "10002");
    EXPECT_TRUE(tracks->gameAry.empty());
    // An empty first page is not treated as the end of the list here, so the load-more footer
    // remains visible.
    EXPECT_FALSE(tracks->gameTable()->refreshFooter()->isHidden());
    EXPECT_NE(tracks->gameTable()->tableFooterView(), tracks->footView());
    navigation->popViewController(false);
    settle();

    // Before the first page and after one that fails: no row and no picture either.
    for (const TestSupport::Reply& reply : { TestSupport::ReplyKind::Held, TestSupport::ReplyKind::ServerError }) {
        TestSupport::putReply(server, "community_game_track", reply);
        auto waiting = MyTrackVC::make();
        navigation->pushViewController(waiting, false);
        // As with the favourites, a held reply is awaited by count, since settle cannot finish
        // until it is released.
        if (reply.isHeld()) {
            ASSERT_TRUE(turnUntil([&] { return server.heldCount() == 1; }));
        } else {
            settle();
        }
        EXPECT_TRUE(waiting->gameAry.empty());
        EXPECT_EQ(waiting->gameTable()->numberOfRowsInSection(0), 0);
        EXPECT_NE(waiting->gameTable()->tableFooterView(), waiting->footView());
        server.releaseHeld();
        settle();
        navigation->popViewController(false);
        settle();
    }
    TestSupport::expectRealFlow(server);
}

// The badge, type line, label chips and online line of a game row, one row reused for every case.
TEST_F(MyGamesTest, TheGameRowFollowsTheBadgeRules)
{
    const Gfx::Color red = Gfx::Color::rgb(0xFF0000), blue = Gfx::Color::rgb(0x3478F6), none = Gfx::Color::clear();
    // One row of the table below: the JSON given to the model and what the cell must show for it.
    // When badgeShown is false, badge is null and neither it nor background is compared.
    struct Case {
        const char* what;
        std::string json;
        bool badgeShown;
        const char* badge;
        Gfx::Color background;
        bool gradient;
        // Type 1 gives "变态版", 2 gives "折扣游戏" and 3 gives "H5", followed by the genre. Types 0 and
        // 4 show the genre alone. With three chips the genre is dropped to leave just the type,
        // while two chips keep it.
        const char* type;
        // A filled first label counts as a chip of its own, so two labels and a first one make 3,
        // and an empty first label adds none. The type 1 game shows no chips although it has three
        // labels.
        int chips;
        // True for an is_online of exactly 1. A missing value and the 2 in the "type 0" case both
        // count as withdrawn.
        bool online;
    };
    // These fragments have no outer braces, so that a case can splice them into its own object
    // after a comma.
    const char* labels3 = R"("game_labels":[{"label_name":"甲","bgcolor":"#FF0000"},{"label_name":"乙","bgcolor":"#00FF00"},{"label_name":"丙","bgcolor":"#0000FF"}])";
    const char* labels2 = R"("game_labels":[{"label_name":"甲","bgcolor":"#FF0000"},{"label_name":"乙","bgcolor":"#00FF00"}])";
    const char* first = R"("first_label":{"label_name":"首","bgcolor":"#0000FF"})";
    // The badge cases fix an order of precedence. A nonzero recycle_discount, 1 or -1, wins even
    // over a hidden discount or a flash sale. Next, type 1 and a hidden discount both show no
    // badge. A flash sale then shows its own discount on the gradient, 3.5 rather than 5, and
    // otherwise the plain discount appears on red. With no fields at all the number is empty and
    // just "折" is left.
    const std::vector<Case> cases {
        { "recyclable BT", R"({"game_type":1,"recycle_discount":1,"hide_discount_label":1,"genre_str":"角色"})", true, "可回收", blue, false, "变态版 | 角色", 0, false },
        { "BT", std::string(R"({"game_type":1,"discount":"5","genre_str":"角色",)") + labels3 + "}", false, nullptr, none, false, "变态版 | 角色", 0, false },
        { "hidden discount", R"({"game_type":2,"hide_discount_label":1,"discount":"5","genre_str":"卡牌","is_online":1})", false, nullptr, none, false, "折扣游戏 | 卡牌", 0, true },
        { "flash", R"({"game_type":2,"is_flash":1,"flash_discount":"3.5","discount":"5","genre_str":"卡牌"})", true, "3.5折", none, true, "折扣游戏 | 卡牌", 0, false },
        { "plain with three labels", std::string(R"({"game_type":2,"discount":"5","genre_str":"卡牌",)") + labels3 + "}", true, "5折", red, false, "折扣游戏", 3, false },
        { "recyclable flash", R"({"game_type":2,"recycle_discount":-1,"is_flash":1,"flash_discount":"3.5","genre_str":"卡牌"})", true, "可回收", blue, false, "折扣游戏 | 卡牌", 0, false },
        { "hidden flash", R"({"game_type":2,"hide_discount_label":1,"is_flash":1,"flash_discount":"3.5","genre_str":"卡牌"})", false, nullptr, none, false, "折扣游戏 | 卡牌", 0, false },
        { "H5 with two labels", std::string(R"({"game_type":3,"discount":"6","genre_str":"休闲","is_online":1,)") + labels2 + "}", true, "6折", red, false, "H5 | 休闲", 2, true },
        { "two labels and a first one", std::string(R"({"game_type":2,"discount":"5","genre_str":"卡牌",)") + labels2 + "," + first + "}", true, "5折", red, false, "折扣游戏", 3, false },
        { "a first label alone", std::string(R"({"game_type":2,"discount":"5","genre_str":"卡牌","is_online":1,)") + first + "}", true, "5折", red, false, "折扣游戏 | 卡牌", 1, true },
        { "an empty first label", R"({"game_type":2,"discount":"5","genre_str":"卡牌","first_label":{}})", true, "5折", red, false, "折扣游戏 | 卡牌", 0, false },
        { "type 0", R"({"game_type":0,"discount":"5","genre_str":"角色","is_online":2})", true, "5折", red, false, "角色", 0, false },
        { "type 4", R"({"game_type":4,"discount":"5","genre_str":"角色","is_online":1})", true, "5折", red, false, "角色", 0, true },
        { "no fields", R"({})", true, "折", red, false, "", 0, false },
    };
    // One cell serves all the cases, as a reused table row would, so the order of the cases
    // matters. The gradient of "flash" must be gone in the next case, and the three chips of that
    // one must be gone in "recyclable flash".
    auto row = MyGameCell::initWithReuseIdentifier("MyGameCell");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        row->setGameModel(GameModel::modelWithDict(Fnd::Json::parse(c.json)));
        EXPECT_EQ(!row->tipLab->isHidden(), c.badgeShown);
        // The expected badge text is null in the cases without a badge, and a string cannot be
        // compared with a null pointer.
        if (c.badgeShown) {
            EXPECT_EQ(row->tipLab->text().utf8(), c.badge);
            EXPECT_EQ(row->tipLab->backgroundColor(), c.background);
        }
        EXPECT_EQ(!row->disView->isHidden(), c.gradient);
        EXPECT_EQ(row->typeLab->text().utf8(), c.type);
        int shown = 0;
        // The chips are found by their tags 1 to 3 in the content view. All three exist in the
        // cell whatever the game, and the count is of those not hidden.
        for (int tag = 1; tag <= 3; ++tag)
            shown += row->contentView()->viewWithTag(tag)->isHidden() ? 0 : 1;
        EXPECT_EQ(shown, c.chips);
        // Online: the person icon and a grey hint; otherwise "已下架" in red and a grey detail badge.
        EXPECT_EQ(!row->manImg->isHidden(), c.online);
        EXPECT_EQ(row->desLab->textColor(), Gfx::Color::rgb(c.online ? 0x999999 : 0xFF0000));
        EXPECT_EQ(row->desLab->text().utf8() == "已下架", !c.online);
        EXPECT_EQ(row->xqLab->textColor(), Gfx::Color::rgb(c.online ? 0x288DFF : 0x999999));
    }
}

}
