/*
 * Runs the BT game page against the sandbox and checks its stacked head view, its paged list and
 * what it reports while scrolling. The fixture writes the catalogue rows first, and then showBT()
 * makes the page, whose first request fills the modules and the start of the list. getAllData()
 * asks for the first page again and getAllDataAdd() for the next one, and a test settles after
 * either before it reads the page. Tests that want other data change the sandbox's tables or its
 * reply before the request that should see it.
 */
#include "channels/BTGameVC.h"
#include "channels/BTGameVCDelegate.h"
#include "channels/ChannelActView.h"
#include "kernel/models/GameManage1234Model.h"
#include "kernel/models/GameModel.h"
#include "screenparts/cards/CommendGameTypeView_4.h"
#include "platform/foundation/RunLoop.h"
#include "platform/ui/BannerCarousel.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Screen.h"
#include "sandbox/HandlerRegistry.h"
#include "sandbox/actions/Actions.h"
#include "sandbox/Reply.h"
#include "tests/channels/ChannelFrameFixture.h"
#include "tests/support/RealWait.h"
#include "tests/support/ReplyKind.h"
#include "screenparts/cards/TrailPlayView.h"
#include "channels/HomeVideoListView.h"

#include <chrono>
#include <string>
#include <vector>

namespace {

using ChannelFrameTests::ChannelFrameFixture;

// The rows are written in the constructor, before any page exists, so a test can still change them
// before it calls showBT(). The page is made by the test itself and stays null until then.
class BTGameVCTest : public ChannelFrameFixture {
protected:
    BTGameVCTest()
    {
        // A canned first page: 25 hot games and 15 newest (the BT catalogue's eight games over
        // and over), the sample's trial, banner-menu items, notices and video strip.
        sql("DELETE FROM channel_index_entries WHERE game_type = 1 AND list IN ('hot_list', 'newest_list')");
        // The ids run through 101 to 108 again and again: entry 0 is 101, entry 7 is 108, and
        // entry 8 is 101 once more. Duplicates are therefore normal in these lists, and order and
        // count are what tests compare.
        for (int i = 0; i < 25; ++i)
            sql("INSERT INTO channel_index_entries (game_type, list, sort, gameid) VALUES (1, 'hot_list', ?, ?)",
                { std::int64_t { i }, std::int64_t { 101 + i % 8 } });
        // Runs downwards from 108, so entry 8 is 108 again and entry 9 is 107. The opposite
        // direction tells the newest games apart from the hot ones.
        for (int i = 0; i < 15; ++i)
            sql("INSERT INTO channel_index_entries (game_type, list, sort, gameid) VALUES (1, 'newest_list', ?, ?)",
                { std::int64_t { i }, std::int64_t { 108 - i % 8 } });
    }
    void showBT()
    {
        page = BTGameVC::make();
        show(page);
    }
    static std::vector<std::string> ids(const ChannelPageVC::Games& games)
    {
        std::vector<std::string> found;
        for (const auto& game : games)
            found.push_back(game->gameid.utf8());
        return found;
    }
    // The hot ids for entries `from` up to but not including `to`, by the same rule as the
    // constructor: hotIds(10, 25) starts at 103, because 10 % 8 is 2. The two formulas have to
    // change together.
    static std::vector<std::string> hotIds(int from, int to)
    {
        std::vector<std::string> found;
        for (int i = from; i < to; ++i)
            found.push_back(std::to_string(101 + i % 8));
        return found;
    }
    // The genre view is tested first because a page that has not built it yet would otherwise
    // compare null with a missing footer and count as shown.
    bool footerShown() const { return page->genreView && page->gameTable->tableFooterView() == page->genreView; }
    bool loadMoreShown() const { return !page->gameTable->refreshFooter()->isHidden(); }

    std::shared_ptr<BTGameVC> page;
};

// Walks down the head view with a running edge: each part must start where the one above ends, and
// the edge then grows by that part's height. A part that is hidden has to give up its height as
// well, or a gap would show in the next comparison.
TEST_F(BTGameVCTest, TheFirstPageStacksTheHeadViewWithoutGaps)
{
    showBT();
    double width = UI::Screen::main().width();
    auto s = [](double value) { return UI::Screen::fitted(value); };
    // A request is noted as the page number and the order, joined by a colon. The first page has
    // no order, and later ones read like 2:hot.
    EXPECT_EQ(pagesAsked("1"), (std::vector<std::string> { "1:" })) << "page 1, order \"\"";

    double edge = page->banner->frame().maxY();
    EXPECT_EQ(page->banner->frame(), (Gfx::Rect { 0, 10, width, width / 2.3 }));
    EXPECT_EQ(page->m_actView->frame(), (Gfx::Rect { 0, edge, width, 54 })) << "three notices";
    // The banner's height is the width divided by 2.3 and seldom whole, so the position is rounded
    // down once, below the notices. With a width of 375 the banner ends at about 173.04, the
    // notices at 227.04, and the trial strip starts at 227.
    edge = std::floor(edge + 54);
    EXPECT_EQ(page->tryView->frame(), (Gfx::Rect { 0, edge, width, 182 })) << "one trial";
    edge += 182;
    EXPECT_EQ(page->m_btBtnView->frame(), (Gfx::Rect { 0, edge, width, s(86) }));
    EXPECT_FALSE(page->m_btBtnView->isHidden());
    edge += s(86);
    ASSERT_TRUE(page->m_newGameView);
    EXPECT_EQ(page->m_newGameView->frame(), (Gfx::Rect { 0, edge, width, page->m_newGameView->viewH }));
    edge += page->m_newGameView->viewH;
    EXPECT_EQ(page->m_btImgTable->frame(), (Gfx::Rect { 0, edge, width, s(55) }));
    EXPECT_FALSE(page->m_btImgTable->isHidden());
    EXPECT_EQ(page->m_btImgTable->numberOfRowsInSection(0), 3);
    edge += s(55);
    ASSERT_TRUE(page->m_hotGameView);
    EXPECT_EQ(page->m_hotGameView->frame(), (Gfx::Rect { 0, edge, width, page->m_hotGameView->viewH }));
    edge += page->m_hotGameView->viewH;
    ASSERT_TRUE(page->m_homeVideoListView) << "the sample's position \"2\" entry";
    EXPECT_EQ(page->m_homeVideoListView->frame(), (Gfx::Rect { 0, edge, width, page->m_homeVideoListView->viewH }));
    EXPECT_EQ(page->m_homeVideoListView->homeIndexStr.utf8(), "bt");
    edge += page->m_homeVideoListView->viewH;
    EXPECT_TRUE(page->festivalView->isHidden()) << "no festival runs";
    // Zero height, which is why the edge is not moved for the festival view and the next part
    // follows the video strip directly.
    EXPECT_EQ(page->festivalView->frame().height(), 0);
    EXPECT_EQ(page->gameNewView->frame(), (Gfx::Rect { 0, edge, width, s(42) }));
    EXPECT_EQ(page->headView->frame(), (Gfx::Rect { 0, 0, width, edge + s(42) }));
    EXPECT_EQ(page->gameTable->tableHeaderView(), page->headView);
    EXPECT_EQ(page->bannerAry.size(), 3u);
}

// The 25 hot games are split: the first ten go to the hot module and the other 15 become the
// list's first rows. Of the 15 newest games, the module takes ten.
TEST_F(BTGameVCTest, HotGamesFillTheModuleThenTheRowsAndTheNewestModuleTakesTen)
{
    showBT();
    EXPECT_EQ(ids(page->hotAry), hotIds(0, 10));
    EXPECT_EQ(ids(page->gameAry), hotIds(10, 25)) << "hot entries 11 to 25, in order";
    EXPECT_EQ(page->gameTable->numberOfRowsInSection(0), 15);
    ASSERT_EQ(page->gameNewAry.size(), 10u) << "the five newest after the tenth are not used";
    EXPECT_EQ(page->gameNewAry[0]->gameid.utf8(), "108");
    EXPECT_EQ(page->gameNewAry[9]->gameid.utf8(), "107");
    EXPECT_EQ(page->m_newGameView->games().size() >= 10, true);
}

// The cases build on one another within one page: the first shows it, the second adds a trial, and
// the third removes them all, including the added one. Their order must stay as it is.
TEST_F(BTGameVCTest, TheTrialStripIs182ForOneTrial202ForMoreAndGoneWithout)
{
    struct Case {
        const char* trials; // extra trials of game type 1, or "none"
        double height;
        bool hidden;
    };
    const Case cases[] = {
        { "one", 182, false },
        { "two", 202, false },
        { "none", 0, true },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.trials);
        if (std::string(c.trials) == "two")
            sql("INSERT INTO trials (tid, sort, gameid, title, pic) VALUES (611, 2, 105, '试玩', '')");
        if (std::string(c.trials) == "none")
            sql("DELETE FROM trials WHERE gameid IN (SELECT gameid FROM games WHERE game_type = 1)");
        if (!page)
            showBT();
        else {
            // Later cases refresh the page already on screen, so the strip has to change its
            // height in place and take the views below with it.
            page->getAllData();
            settle();
        }
        EXPECT_EQ(page->tryView->frame().height(), c.height);
        EXPECT_EQ(page->tryView->isHidden(), c.hidden);
        double trialBottom = page->tryView->frame().y() + c.height;
        EXPECT_EQ(page->m_btBtnView->frame().y(), trialBottom) << "the button row follows at once";
    }
}

// Only the rows of 'list' are removed. The first page's rows come from 'hot_list', so it still
// fills and the end is met on page 2. A first page loaded again afterwards has to undo that end:
// the load-more control returns and the genre footer goes.
TEST_F(BTGameVCTest, AnEndedListShowsTheGenreFooterWhoseButtonOpensDiscoverAndARefreshReopensIt)
{
    sql("DELETE FROM channel_index_entries WHERE game_type = 1 AND list = 'list'");
    showBT();
    EXPECT_TRUE(loadMoreShown());
    page->gameTable->refreshFooter()->beginRefreshing();
    settle();
    EXPECT_EQ(pagesAsked("1"), (std::vector<std::string> { "1:", "2:hot" }));
    EXPECT_TRUE(footerShown()) << "a later page without a list ends the list";
    EXPECT_FALSE(loadMoreShown());
    EXPECT_EQ(page->gameAry.size(), 15u);

    // Scrolls to the very end, content height less visible height, so that the footer's button is
    // on screen for the tap.
    page->gameTable->setContentOffset({ 0, page->gameTable->contentSize().height - page->gameTable->bounds().height() });
    window->layoutIfNeeded();
    ASSERT_TRUE(driver->tap(page->genreButton));
    EXPECT_EQ(tabs->selectedIndex(), 1u) << "the Discover tab";

    // The tap has switched to Discover, so the first tab is selected again before the refresh.
    tabs->setSelectedIndex(0);
    page->gameTable->refreshHeader()->beginRefreshing();
    settle();
    EXPECT_TRUE(loadMoreShown());
    EXPECT_FALSE(page->gameTable->tableFooterView());
    EXPECT_EQ(page->page, 1);
}

// The first page gives 15 rows, page 2 adds ten and page 3 adds two, hence 25 and then 27. An
// empty array is not the same as a reply without a list: the first keeps the load-more control,
// the second ends the list.
TEST_F(BTGameVCTest, LaterPagesAppendTheirRowsAndAnEmptyListKeepsTheControl)
{
    showBT();
    page->getAllDataAdd();
    settle();
    EXPECT_EQ(page->gameAry.size(), 25u) << "ten rows of page 2";
    EXPECT_EQ(page->page, 2);
    page->getAllDataAdd();
    settle();
    EXPECT_EQ(page->gameAry.size(), 27u);
    EXPECT_EQ(page->gameTable->numberOfRowsInSection(0), 27);

    // A later page whose list is an empty array appends nothing and leaves the control.
    peer.server.handlers().add("game_index_page", [](Sandbox::HandlerContext&) {
        return Sandbox::Reply::ok(R"({"list":[]})");
    });
    page->getAllDataAdd();
    settle();
    EXPECT_EQ(page->gameAry.size(), 27u);
    EXPECT_TRUE(loadMoreShown());
    EXPECT_FALSE(footerShown());
}

// Covers two rules of paging. The counter changes only when a page has arrived, so a failed page
// is asked for again, not skipped. A first page takes precedence over later pages: it makes their
// outstanding replies void and stops new ones from being asked for until it has come in.
TEST_F(BTGameVCTest, AFailedLaterPageIsAskedForAgainAndAFirstPageDropsTheRepliesBeforeIt)
{
    showBT();
    TestSupport::putReply(peer.server, "game_index_page", TestSupport::ReplyKind::ServerError);
    page->getAllDataAdd();
    settle();
    EXPECT_EQ(page->page, 1) << "the counter moves only when a page arrives";
    page->getAllDataAdd();
    settle();
    EXPECT_EQ(page->page, 2);
    EXPECT_EQ(pagesAsked("1").back(), "2:hot") << "the failed page is asked for again";

    // A held later page, then a first page: the later page's reply is dropped.
    peer.server.clearRequests();
    TestSupport::putReply(peer.server, "game_index_page", TestSupport::ReplyKind::Held);
    page->getAllDataAdd();
    ASSERT_TRUE(peer.server.waitForHeld(1, TestSupport::realWaitDuration()));
    // The first page is requested while page 3 is still held, and the load-more call right after
    // it must send nothing.
    page->getAllData();
    page->getAllDataAdd();
    // Until the first page is in, the later page still held (a settle would wait for it).
    auto deadline = std::chrono::steady_clock::now() + TestSupport::realWaitDuration();
    // Before this the list has 25 rows, 15 from the first page and ten from page 2, so a count of
    // 15 can only mean that the new first page has replaced them. The deadline keeps the loop from
    // running for ever if it does not come.
    while (page->gameAry.size() != 15u && std::chrono::steady_clock::now() < deadline)
        Fnd::RunLoop::main().runOnce();
    ASSERT_EQ(page->gameAry.size(), 15u);
    EXPECT_EQ(pagesAsked("1"), (std::vector<std::string> { "3:hot", "1:" })) << "no load-more while the first page is asked for";
    peer.server.releaseHeld();
    settle();
    EXPECT_EQ(page->page, 1);
    // Page 3 holds two rows, so accepting its late reply would give 17 here.
    EXPECT_EQ(page->gameAry.size(), 15u) << "the first page's rows only";
}

// Before its first page the page shows its frame alone: no button row, no banner-menu strip, no
// module, no rows. A first page that fails (HTTP 500) or is refused leaves it so; a good one fills it.
TEST_F(BTGameVCTest, BeforeAGoodFirstPageOnlyTheFrameShows)
{
    // The failure has to be set before the page is made, since loading its view is what sends the
    // first request.
    TestSupport::putReply(peer.server, "game_index_page", TestSupport::ReplyKind::ServerError);
    page = BTGameVC::make();
    (void)page->view();
    // Kept as a function because the fixture's helper needs the check while the page has no good
    // first reply. Modules are expected to be null, not merely hidden, as nothing has created them
    // yet.
    const auto frameOnly = [this] {
        EXPECT_TRUE(page->m_btBtnView->isHidden());
        EXPECT_TRUE(page->m_btImgTable->isHidden());
        EXPECT_FALSE(page->m_newGameView);
        EXPECT_FALSE(page->m_homeVideoListView);
        EXPECT_TRUE(page->gameAry.empty());
        EXPECT_EQ(page->numberOfRowsInSection(*page->gameTable, 0), 0);
    };
    // The helper receives the check and a way to ask for the first page again. After it returns,
    // the good reply below is expected to fill the same page.
    expectFrameOnlyUntilAGoodFirstPage(page, frameOnly, [this] {
        page->getAllData();
        settle();
    });

    page->getAllData();
    settle();
    EXPECT_FALSE(page->m_btBtnView->isHidden());
    EXPECT_FALSE(page->m_btImgTable->isHidden());
    ASSERT_TRUE(page->m_newGameView);
    EXPECT_FALSE(page->m_newGameView->isHidden());
    EXPECT_EQ(page->gameAry.size(), 15u);
    EXPECT_EQ(page->numberOfRowsInSection(*page->gameTable, 0), 15);
}

// With ten hot games left, the module takes them all and the list has no rows. upToTop() then
// leaves the offset at 300. Once a later page has added rows, the same call scrolls to 0.
TEST_F(BTGameVCTest, UpToTopMovesOnlyAListWithGames)
{
    sql("DELETE FROM channel_index_entries WHERE game_type = 1 AND list = 'hot_list' AND sort >= 10");
    showBT();
    ASSERT_TRUE(page->gameAry.empty()) << "ten hot games all go to the module";
    page->gameTable->setContentOffset({ 0, 300 });
    page->upToTop();
    driver->advance(1);
    EXPECT_EQ(page->gameTable->contentOffset().y, 300);

    page->getAllDataAdd();
    settle();
    ASSERT_FALSE(page->gameAry.empty());
    page->upToTop();
    // Gives the scroll time to finish before the offset is read.
    driver->advance(1);
    EXPECT_EQ(page->gameTable->contentOffset().y, 0);
}

// After a refresh without their data the modules fare differently: the newest games and the menu
// strip stay as hidden views, while the video strip is dropped and its pointer is null. Code that
// reads these members later has to allow for both.
TEST_F(BTGameVCTest, ARefreshWithoutNewestGamesHidesTheModuleAndWithoutMenuItemsTheStrip)
{
    showBT();
    ASSERT_TRUE(page->m_newGameView);
    sql("DELETE FROM channel_index_entries WHERE game_type = 1 AND list = 'newest_list'");
    sql("DELETE FROM channel_index_pictures WHERE game_type = 1 AND kind = 'menu'");
    sql("DELETE FROM channel_index_top WHERE game_type = 1");
    page->getAllData();
    settle();
    EXPECT_TRUE(page->m_newGameView->isHidden());
    EXPECT_TRUE(page->m_btImgTable->isHidden());
    // Both the newest module and the menu strip normally stand between these two, so this also
    // shows that neither keeps its height when hidden.
    EXPECT_EQ(page->m_hotGameView->frame().y(), page->m_btBtnView->frame().maxY()) << "the hot module follows the buttons";
    EXPECT_FALSE(page->m_homeVideoListView) << "the strip shown before is dropped";
}

}

namespace {

// Among the top entries only those with position "2" feed the video strip, and the last of them
// wins. The entry with sort 5 therefore replaces the sample's own, while the one with sort 6 has
// position "3" and is passed over.
TEST_F(BTGameVCTest, TheLaterVideoEntryWinsAndBadEntriesAreSkipped)
{
    sql("INSERT INTO channel_index_top (game_type, sort, position, tp_type, title, gameids) VALUES (1, 5, '2', 0, '后来的视频', '102')");
    sql("INSERT INTO channel_index_top (game_type, sort, position, tp_type, title, gameids) VALUES (1, 6, '3', 0, '别处的视频', '103')");
    showBT();
    ASSERT_TRUE(page->m_homeVideoListData);
    EXPECT_EQ(page->m_homeVideoListData->title.utf8(), "后来的视频");
    EXPECT_EQ(page->m_homeVideoListView->videoCount(), 1);

    // Entries that are not dictionaries are skipped; a banner menu of another kind hides the strip.
    peer.server.handlers().add("game_index_page", [](Sandbox::HandlerContext&) {
        // Gives each field a wrong shape in turn: an array with one usable entry among others, an
        // object or a string where a list belongs, and a video entry without games. What can be
        // read is kept and the rest counts as absent, so one hot game is left and the video strip
        // exists with no videos.
        return Sandbox::Reply::ok(R"({"hot_list":[1,"x",null,{"gameid":"101"}],"newest_list":{"a":1},)"
                                  R"("bt_banner_menu":[1],"tp_data_top":[2,{"position":"2"}],"trial_list":"none"})");
    });
    page->getAllData();
    settle();
    EXPECT_EQ(ids(page->hotAry), (std::vector<std::string> { "101" }));
    EXPECT_TRUE(page->gameAry.empty());
    EXPECT_TRUE(page->m_newGameView->isHidden());
    EXPECT_TRUE(page->m_btImgTable->isHidden());
    EXPECT_TRUE(page->tryView->isHidden());
    ASSERT_TRUE(page->m_homeVideoListView);
    EXPECT_EQ(page->m_homeVideoListView->videoCount(), 0);
    EXPECT_EQ(page->bannerAry.size(), 3u) << "a missing slider list leaves the banner";
}

}

namespace {

// What the home tab hears of the BT page's scrolling.
class ScrollReports : public BTGameVCDelegate {
public:
    // Only the calls are counted; the value passed in is ignored.
    void btScroll(double) override { ++scrolls; }
    void btScrollDidEndDecelerating() override { ++decelerationEnds; }
    void btScrollDidEndDragging() override { ++dragEnds; }
    int scrolls { 0 };
    int decelerationEnds { 0 };
    int dragEnds { 0 };
};

TEST_F(BTGameVCTest, TheListReportsItsScrollingAndTheMenuStripOnlyTheEndsOfItsDrags)
{
    auto reports = std::make_shared<ScrollReports>();
    page = BTGameVC::make();
    // Set before the page is shown, so that no scrolling is missed from the start.
    page->setBtDelegate(reports);
    show(page);
    // The banner-menu strip into view.
    page->gameTable->setContentOffset({ 0, page->m_btImgTable->frame().y() - 100 });
    window->layoutIfNeeded();
    EXPECT_EQ(reports->scrolls, 1);

    // The drag takes points in the window, so the strip's bounds are converted first. The drag
    // then runs along its middle, from 20 inside the right edge to 20 inside the left.
    Gfx::Rect strip = page->m_btImgTable->convertRectTo(page->m_btImgTable->bounds(), window.get());
    double y = strip.y() + strip.height() / 2;
    driver->drag({ strip.maxX() - 20, y }, { strip.x() + 20, y });
    // Time for the strip to slow down and stop, without which the end of the deceleration would
    // not be reported yet.
    driver->advance(3);
    // A sideways drag changes the vertical offset, so the strip is a table that scrolls across the
    // screen along its own y axis.
    EXPECT_GT(page->m_btImgTable->contentOffset().y, 0) << "the strip scrolled sideways";
    EXPECT_EQ(reports->scrolls, 1) << "the strip's own scrolling is not the list's";
    EXPECT_EQ(reports->dragEnds, 1);
    EXPECT_EQ(reports->decelerationEnds, 1);
}

}
