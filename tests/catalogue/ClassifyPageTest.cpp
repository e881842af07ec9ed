/*
 * Drives the classify page against the sandbox server and compares the requests it sent and the
 * rows it holds with the sandbox's own database. A test opens the page as a tab or pushes it with
 * an opener's inputs, taps genres and type buttons, lets the loop settle, then reads the last list
 * query as kw|order|genre_id|game_type|page|has_hd. Faults and held replies are set before the
 * action whose request they must catch. Expected games come from SQL with the same filter and
 * order, so the tests follow the sandbox's data instead of fixed ids.
 */
#include "catalogue/GameClassifyTypeCell.h"
#include "catalogue/GameClassifyView.h"
#include "catalogue/GameTypeClassifyVC.h"
#include "kernel/models/GenreModel.h"
#include "kernel/models/GameModel.h"
#include "gamedetail/BTGameDetailVC.h"
#include "platform/ui/Button.h"
#include "platform/ui/IndexPath.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/RefreshFooter.h"
#include "platform/ui/RefreshHeader.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TableView.h"
#include "sandbox/HandlerRegistry.h"
#include "sandbox/Reply.h"
#include "tests/catalogue/ClassifyPageFixture.h"
#include "tests/support/RealFlow.h"
#include "tests/support/ReplyKind.h"

#include <string>
#include <vector>

namespace {

using ClassifyPageTests::ClassifyPageFixture;

class ClassifyPage : public ClassifyPageFixture {
protected:
    // Puts the sandbox's genres after the given fixed entries, the order the column must have. The
    // argument is a copy, so the caller's list isn't changed.
    std::vector<std::string> withFixed(std::vector<std::string> fixed)
    {
        for (auto& name : sandboxGenres())
            fixed.push_back(name);
        return fixed;
    }
    // Rows count from 0 and the four fixed entries come first, so row 4 is the first server genre
    // (id 11) and row 5 the next (id 12). Gives false when the table has no cell for the row,
    // which callers assert on.
    bool tapGenre(std::int64_t row)
    {
        auto cell = page->typeTable->cellForRowAtIndexPath(UI::IndexPath::forRow(row, 0));
        return cell && driver->tap(cell);
    }
    // Starts the footer's refresh as a pull would, then settles, so the reply or its failure has
    // been handled on return.
    void loadMore()
    {
        page->gameTable->refreshFooter()->beginRefreshing();
        settle();
    }
    // Reads the selection from the cell's marker, not from the page's index, so it tests what is
    // drawn. A row without a cell also counts as unselected.
    bool rowSelected(std::int64_t row)
    {
        auto cell = std::dynamic_pointer_cast<GameClassifyTypeCell>(page->typeTable->cellForRowAtIndexPath(UI::IndexPath::forRow(row, 0)));
        return cell && !cell->m_redView->isHidden();
    }
    const std::string typeOneGenre11 = "game_type = 1 AND gameid IN (SELECT gameid FROM game_genres WHERE genre_id = 11)";
};

TEST_F(ClassifyPage, TheDiscoverTabOpensOnBTWithTheFixedAndServerGenresAndTheHotGames)
{
    openDiscover();
    ASSERT_EQ(listQueries().size(), 1u);
    // An empty keyword, hot order, no genre, type 1, page 1 and no activity filter.
    EXPECT_EQ(listQueries()[0], "|hot||1|1|");
    EXPECT_EQ(fieldOf("game_genre", "type"), (std::vector<std::string> { "0" }));
    EXPECT_EQ(columnNames(), withFixed({ "热门", "新游", "满V", "GM" }));
    EXPECT_TRUE(rowSelected(0));
    EXPECT_FALSE(rowSelected(1));
    // A page holds ten games, and the hot order means most played first, with gameid breaking
    // ties.
    EXPECT_EQ(shownIds(), sandboxGames("game_type = 1", "play_count DESC, gameid", 10));
    EXPECT_EQ(page->btBtn->currentTitleColor(), Gfx::Color::rgb(0x288DFF));
    EXPECT_EQ(page->zkBtn->currentTitleColor(), Gfx::Color::rgb(0x808080));
    EXPECT_EQ(page->h5Btn->currentTitleColor(), Gfx::Color::rgb(0x808080));
    TestSupport::expectRealFlow(peer.server);
}

TEST_F(ClassifyPage, AGenreTapListsItsGamesAndLoadMoreAppendsPageTwo)
{
    openDiscover();
    ASSERT_TRUE(tapGenre(4));
    settle();
    // This is the row in the column, not the genre's id: row 4 asks for genre 11.
    EXPECT_EQ(page->m_gameGenreType, 4);
    EXPECT_TRUE(rowSelected(4));
    EXPECT_FALSE(rowSelected(0));
    EXPECT_EQ(lastQuery(), "||11|1|1|");
    // A genre query carries no order, so the sandbox falls back to its sort column instead of the
    // play count.
    EXPECT_EQ(shownIds(), sandboxGames(typeOneGenre11, "sort, gameid", 10));

    loadMore();
    EXPECT_EQ(lastQuery(), "||11|1|2|");
    // Twenty ids from the start of the list: page two must follow page one, neither replacing nor
    // repeating it.
    EXPECT_EQ(shownIds(), sandboxGames(typeOneGenre11, "sort, gameid", 20));

    // The highlighted row again sends nothing.
    auto asked = listQueries().size();
    // The count was taken just before, so any new request from this tap would show.
    ASSERT_TRUE(tapGenre(4));
    settle();
    EXPECT_EQ(listQueries().size(), asked);
    TestSupport::expectRealFlow(peer.server);
}

TEST_F(ClassifyPage, AFailedLoadMoreIsAskedForAgainAndThenShowsItsGames)
{
    openDiscover();
    ASSERT_TRUE(tapGenre(4));
    settle();
    // Closes the connection on list requests until clearFaults below, after the first page has
    // already loaded.
    TestSupport::putReply(peer.server, "gamelist", TestSupport::ReplyKind::Closed, -1);
    loadMore();
    EXPECT_EQ(lastQuery(), "||11|1|2|");
    // A failed page leaves both the rows and the page number alone. That keeps the next load on
    // page 2 instead of skipping to page 3.
    EXPECT_EQ(page->gameAry.size(), 10u);
    EXPECT_EQ(page->page, 1);
    EXPECT_EQ(page->view()->viewWithTag(GameTypeClassifyVC::failureTag), nullptr) << "the list has rows";

    peer.server.clearFaults();
    loadMore();
    EXPECT_EQ(lastQuery(), "||11|1|2|");
    EXPECT_EQ(shownIds(), sandboxGames(typeOneGenre11, "sort, gameid", 20));
    // Page 3 is asked for only now that page 2 has arrived.
    loadMore();
    EXPECT_EQ(lastQuery(), "||11|1|3|");
    TestSupport::expectRealFlow(peer.server);
}

TEST_F(ClassifyPage, BTToDiscountSwapsTheMiddleEntriesAndWithActivitiesAsksForThem)
{
    openDiscover();
    ASSERT_TRUE(driver->tapText("暴力折扣"));
    settle();
    EXPECT_EQ(columnNames(), withFixed({ "热门", "新游", "折扣", "有活动" }));
    EXPECT_EQ(lastQuery(), "|hot||2|1|");
    EXPECT_EQ(page->zkBtn->currentTitleColor(), Gfx::Color::rgb(0x288DFF));
    EXPECT_EQ(page->btBtn->currentTitleColor(), Gfx::Color::rgb(0x808080));

    // Row 3 is the activities entry under this type: it sets has_hd to 1 and sends neither order
    // nor genre.
    ASSERT_TRUE(tapGenre(3));
    settle();
    EXPECT_EQ(lastQuery(), "|||2|1|1");
    EXPECT_EQ(shownIds(), sandboxGames("game_type = 2 AND has_hd = 1", "sort, gameid", 10));

    // Discount to H5 keeps the column; back to BT brings full VIP and GM again.
    ASSERT_TRUE(driver->tapText("H5游戏"));
    settle();
    EXPECT_EQ(columnNames(), withFixed({ "热门", "新游", "折扣", "有活动" }));
    // Switching type returns the selection to row 0, so the activities filter doesn't carry over
    // and the query is hot again.
    EXPECT_EQ(page->m_gameGenreType, 0);
    EXPECT_EQ(lastQuery(), "|hot||3|1|");
    ASSERT_TRUE(driver->tapText("精彩福利"));
    settle();
    EXPECT_EQ(columnNames(), withFixed({ "热门", "新游", "满V", "GM" }));

    // The full VIP and GM entries search by their label.
    ASSERT_TRUE(tapGenre(2));
    settle();
    EXPECT_EQ(lastQuery(), "满V|||1|1|");
    // The keyword may match the game's name or its label, so the expected list looks in both.
    EXPECT_EQ(shownIds(), sandboxGames("game_type = 1 AND (instr(gamename, '满V') > 0 OR instr(label_name, '满V') > 0)", "sort, gameid", 10));
    ASSERT_TRUE(tapGenre(3));
    settle();
    EXPECT_EQ(lastQuery(), "GM|||1|1|");
    EXPECT_FALSE(page->gameAry.empty());

    // The selected type's button again does nothing.
    auto asked = listQueries().size();
    ASSERT_TRUE(driver->tapText("精彩福利"));
    settle();
    EXPECT_EQ(listQueries().size(), asked);
    TestSupport::expectRealFlow(peer.server);
}

// Type 1 is chosen whenever its code is present, then 3, then 2. The position in the list doesn't
// count: ["2","3"] gives 3 and ["2","1"] gives 1.
TEST_F(ClassifyPage, TheDefaultTypeFollowsTheHomeCodes)
{
    struct Case {
        const char* codes;
        const char* type;
    };
    for (const Case& c : { Case { R"(["1234","1","2","3","5"])", "1" }, Case { R"(["2","1"])", "1" }, Case { R"(["2","3"])", "3" },
             Case { R"(["3","1234","2"])", "3" }, Case { R"(["2"])", "2" } }) {
        SCOPED_TRACE(c.codes);
        // Requests pile up on the one server over the cases. Without clearing, the count of one
        // and the first game_type would belong to an earlier page.
        peer.server.clearRequests();
        push([](GameTypeClassifyVC&) { }, true, c.codes);
        ASSERT_EQ(listQueries().size(), 1u);
        EXPECT_EQ(fieldOf("gamelist", "game_type")[0], c.type);
        navigation->popViewController(false);
        settle();
    }
    TestSupport::expectRealFlow(peer.server);
}

TEST_F(ClassifyPage, ThePanelSlidesInOnlyAfterTheGenreReplyAndTheMaskClosesIt)
{
    // Held before the push, as the page asks for its genres while loading.
    TestSupport::putReply(peer.server, "game_genre", TestSupport::ReplyKind::Held);
    // The false skips the settle in push; the test waits for the exact moments it needs instead.
    push([](GameTypeClassifyVC& screen) { screen.setClassifyShow(1); }, false);
    ASSERT_TRUE(turnUntil([&] { return peer.server.heldCount() == 1; }));
    // The games arrive while the genre reply is still held, so the list doesn't depend on the
    // genres.
    ASSERT_TRUE(turnUntil([&] { return !page->gameAry.empty(); }));
    // Gives a panel that opened too early the time to appear before the checks say there is none.
    driver->advance(1);
    EXPECT_FALSE(page->classifyView) << "no panel before the genres";
    EXPECT_TRUE(page->mask->isHidden());

    peer.server.releaseHeld();
    settle();
    ASSERT_TRUE(page->classifyView);
    double width = UI::Screen::main().width();
    // The panel leaves a sixth of the screen free on the left: at a width of 360 it starts at 60
    // and is 300 wide.
    EXPECT_DOUBLE_EQ(page->classifyView->frame().x(), width / 6);
    EXPECT_DOUBLE_EQ(page->classifyView->frame().width(), width * 5 / 6);
    EXPECT_EQ(page->classifyView->superview(), navigation->view());
    EXPECT_FALSE(page->mask->isHidden());
    EXPECT_EQ(page->classifyView->gameType, 1);
    EXPECT_EQ(page->classifyView->selectedIndex, -5);
    EXPECT_EQ(page->classifyView->genreAry.size(), page->genreAry.size());

    // A tap on the mask's uncovered strip closes the panel.
    auto panel = page->classifyView;
    // The middle of the free strip: at a width of 360 that is x = 30, left of the panel's edge at
    // 60.
    driver->tapAt({ width / 12, UI::Screen::main().height() / 2 });
    settle();
    EXPECT_TRUE(page->mask->isHidden());
    // The local copy still reaches the panel after the page has let go of its own, so its removal
    // from the view tree can be checked.
    EXPECT_FALSE(panel->superview());
    EXPECT_FALSE(page->classifyView);
    TestSupport::expectRealFlow(peer.server);
}

TEST_F(ClassifyPage, APreselectedGenreIsAskedForFirstAndHighlightedAfterTheGenres)
{
    // The inputs must be set before the push, because the first list request already carries the
    // genre.
    push([](GameTypeClassifyVC& screen) {
        screen.setInput(1);
        screen.setClassifyIndex(Fnd::Str("12"));
    });
    ASSERT_FALSE(listQueries().empty());
    EXPECT_EQ(listQueries()[0], "|hot|12|1|1|");
    // Genre 12 sits at row 5, found only once the genre reply has filled the column. The pending
    // index is then emptied, so later loads follow the selected row.
    EXPECT_EQ(page->m_gameGenreType, 5);
    EXPECT_TRUE(rowSelected(5));
    EXPECT_FALSE(rowSelected(0));
    EXPECT_EQ(page->classifyIndex.utf8(), "");
    TestSupport::expectRealFlow(peer.server);
}

// No row matches 999, so the index is never used up: the query keeps the unknown genre, the list
// is empty and the highlight stays on row 0.
TEST_F(ClassifyPage, AnUnknownPreselectedGenreStaysUntilATypeButtonAppliesTheFirstRow)
{
    push([](GameTypeClassifyVC& screen) { screen.setClassifyIndex(Fnd::Str("999")); });
    EXPECT_EQ(listQueries()[0], "|hot|999|1|1|");
    EXPECT_TRUE(page->gameAry.empty());
    EXPECT_TRUE(page->view()->viewWithTag(GameTypeClassifyVC::emptyTag)) << "the empty picture";
    EXPECT_EQ(page->m_gameGenreType, 0);
    EXPECT_EQ(page->classifyIndex.utf8(), "999");

    // The current type's button goes on while the genre is pending.
    ASSERT_TRUE(driver->tapText("精彩福利"));
    settle();
    // The pending genre is gone from the query, and row 0 supplies the hot order.
    EXPECT_EQ(lastQuery(), "|hot||1|1|");
    EXPECT_EQ(page->classifyIndex.utf8(), "");
    EXPECT_FALSE(page->gameAry.empty());
    EXPECT_FALSE(page->view()->viewWithTag(GameTypeClassifyVC::emptyTag)) << "rows remove the empty picture";
    TestSupport::expectRealFlow(peer.server);
}

TEST_F(ClassifyPage, AFailedFirstPageShowsOneFailurePictureWhoseTapRetries)
{
    TestSupport::putReply(peer.server, "gamelist", TestSupport::ReplyKind::Closed, -1);
    push([](GameTypeClassifyVC&) { });
    EXPECT_TRUE(page->gameTable->isHidden());
    EXPECT_TRUE(page->view()->viewWithTag(GameTypeClassifyVC::failureTag));
    // Fails a second time on purpose: the page must not stack another picture on the first.
    page->getGameList1();
    settle();
    // Counts the direct subviews, since a lookup by tag returns a single view and couldn't reveal
    // a duplicate.
    int pictures = 0;
    for (const auto& subview : page->view()->subviews())
        pictures += subview->tag() == GameTypeClassifyVC::failureTag;
    EXPECT_EQ(pictures, 1);

    peer.server.clearFaults();
    ASSERT_TRUE(driver->tap(page->view()->viewWithTag(GameTypeClassifyVC::failureTag)));
    settle();
    EXPECT_FALSE(page->view()->viewWithTag(GameTypeClassifyVC::failureTag));
    EXPECT_FALSE(page->gameTable->isHidden());
    EXPECT_EQ(shownIds(), sandboxGames("game_type = 1", "play_count DESC, gameid", 10));
    TestSupport::expectRealFlow(peer.server);
}

// Without a genre reply even the fixed entries are missing, so a new type has no first row to
// load. The type and the button colours still change; only the list request is left out.
TEST_F(ClassifyPage, AFailedGenreRequestLeavesTheColumnEmptyAndATypeSwitchLoadsNothing)
{
    TestSupport::putReply(peer.server, "game_genre", TestSupport::ReplyKind::Closed, -1);
    push([](GameTypeClassifyVC&) { });
    EXPECT_TRUE(page->genreAry.empty());
    auto asked = listQueries().size();
    ASSERT_TRUE(driver->tapText("暴力折扣"));
    settle();
    EXPECT_EQ(listQueries().size(), asked);
    EXPECT_EQ(page->gameType, 2);
    EXPECT_EQ(page->zkBtn->currentTitleColor(), Gfx::Color::rgb(0x288DFF));
    peer.server.clearFaults();
    TestSupport::expectRealFlow(peer.server);
}

TEST_F(ClassifyPage, AGenreReplyWithoutAListLeavesTheFixedEntries)
{
    // Replaces the sandbox's answer with a successful one whose data is a single object, not a
    // list. Unlike a failed request, this still fills in the fixed entries, and the first row's
    // games load.
    peer.server.handlers().add("game_genre", [](Sandbox::HandlerContext&) { return Sandbox::Reply::ok(R"({"genre_id":"11"})"); });
    push([](GameTypeClassifyVC& screen) { screen.setGameType(2); });
    EXPECT_EQ(columnNames(), (std::vector<std::string> { "热门", "新游", "折扣", "有活动" }));
    EXPECT_EQ(lastQuery(), "|hot||2|1|");
    TestSupport::expectRealFlow(peer.server);
}

TEST_F(ClassifyPage, ALateReplyOfAnEarlierGenreNeverLandsInTheNewList)
{
    openDiscover();
    // The hold catches only the next list request, the one for genre 11. Genre 12's request after
    // it is answered at once, so the replies arrive in the reverse order.
    TestSupport::putReply(peer.server, "gamelist", TestSupport::ReplyKind::Held);
    ASSERT_TRUE(tapGenre(4));
    ASSERT_TRUE(turnUntil([&] { return peer.server.heldCount() == 1; }));
    ASSERT_TRUE(tapGenre(5));
    const auto genre12 = sandboxGames("game_type = 1 AND gameid IN (SELECT gameid FROM game_genres WHERE genre_id = 12)", "sort, gameid", 10);
    ASSERT_TRUE(turnUntil([&] { return shownIds() == genre12; }));
    // The old reply is let through only after the new list is shown, and settling gives it every
    // chance to overwrite the rows.
    peer.server.releaseHeld();
    settle();
    EXPECT_EQ(shownIds(), genre12) << "the genre-11 reply is dropped";

    // One page request at a time: a second load-more while one is held sends nothing.
    TestSupport::putReply(peer.server, "gamelist", TestSupport::ReplyKind::Held);
    page->gameTable->refreshFooter()->beginRefreshing();
    ASSERT_TRUE(turnUntil([&] { return peer.server.heldCount() == 1; }));
    // The footer stops spinning although the reply is still held, so it can't be what blocks a
    // second request; getGameList itself has to refuse.
    ASSERT_TRUE(turnUntil([&] { return !page->gameTable->refreshFooter()->isRefreshing(); }));
    auto asked = listQueries().size();
    page->getGameList();
    EXPECT_EQ(listQueries().size(), asked);
    peer.server.releaseHeld();
    settle();
    // Ten rows plus one page of ten: the refused call added nothing.
    EXPECT_EQ(page->gameAry.size(), 20u);
    EXPECT_EQ(lastQuery(), "||12|1|2|");
    TestSupport::expectRealFlow(peer.server);
}

TEST_F(ClassifyPage, AGameRowOpensTheDetailPageOfItsGame)
{
    push([](GameTypeClassifyVC&) { });
    auto cell = page->gameTable->cellForRowAtIndexPath(UI::IndexPath::forRow(1, 0));
    ASSERT_TRUE(cell);
    ASSERT_TRUE(driver->tap(cell));
    settle();
    auto detail = std::dynamic_pointer_cast<BTGameDetailVC>(navigation->topViewController());
    ASSERT_TRUE(detail);
    // Row 1 is the second game, so a page that always opened the first would fail.
    EXPECT_EQ(detail->gameid.utf8(), shownIds().at(1));
    TestSupport::expectRealFlow(peer.server);
}

// The operations that no control reaches, where they change what the page holds or shows.
TEST_F(ClassifyPage, TheUnreachedOperations)
{
    push([](GameTypeClassifyVC&) { });
    auto asked = listQueries().size();
    // An index equal to the size is one past the last row, and the call after it uses an empty
    // list with index 0. Both must be ignored without a request.
    page->refreshTable(page->genreAry, static_cast<std::int64_t>(page->genreAry.size()));
    page->refreshTable({}, 0);
    settle();
    EXPECT_EQ(listQueries().size(), asked) << "no row past the list";

    page->gameTable->setContentOffset({ 0, 300 });
    page->to_up();
    // Lets time pass for the scroll to the top before the offset is read.
    driver->advance(1);
    settle();
    EXPECT_DOUBLE_EQ(page->gameTable->contentOffset().y, 0);

    // Switches to type 3 without going through a button, which leaves all three titles grey.
    page->to_good();
    settle();
    EXPECT_EQ(page->gameType, 3);
    EXPECT_EQ(lastQuery(), "|hot||3|1|");
    for (auto* button : { &page->btBtn, &page->zkBtn, &page->h5Btn })
        EXPECT_EQ((*button)->currentTitleColor(), Gfx::Color::rgb(0x808080));
    page->to_good();
    settle();
    // Each call sent one request, so the second wasn't stopped for asking for the current type.
    EXPECT_EQ(listQueries().size(), asked + 2) << "no same-type guard";

    // Moves the selection off row 0, so that the reset by updateGameTypeShow below can be seen.
    ASSERT_TRUE(tapGenre(5));
    settle();
    // The codes no longer hold "2", so the rebuilt bar has no button for that type, and the two
    // left carry shorter titles.
    setCodes(R"(["1234","1","3","5"])");
    page->updateGameTypeShow();
    settle();
    EXPECT_FALSE(page->zkBtn);
    ASSERT_TRUE(page->btBtn);
    ASSERT_TRUE(page->h5Btn);
    EXPECT_EQ(page->btBtn->currentTitle().utf8(), "BT版");
    EXPECT_EQ(page->h5Btn->currentTitle().utf8(), "H5");
    EXPECT_LT(page->btBtn->frame().x(), page->h5Btn->frame().x());
    // The rebuilt bar has its own colours: 0x222222 for the current type, still 3, and 0x666666
    // for the other.
    EXPECT_EQ(page->h5Btn->currentTitleColor(), Gfx::Color::rgb(0x222222));
    EXPECT_EQ(page->btBtn->currentTitleColor(), Gfx::Color::rgb(0x666666));
    EXPECT_EQ(page->m_gameGenreType, 0);
    EXPECT_EQ(lastQuery(), "|hot||3|1|");

    // Opens the panel directly, with the genres already loaded and no opener's input asking for
    // it; maskClick then closes it as a tap on the mask would.
    page->addClassifyView();
    settle();
    ASSERT_TRUE(page->classifyView);
    EXPECT_DOUBLE_EQ(page->classifyView->frame().x(), UI::Screen::main().width() / 6);
    page->maskClick();
    settle();
    EXPECT_FALSE(page->classifyView);
    TestSupport::expectRealFlow(peer.server);
}

}
