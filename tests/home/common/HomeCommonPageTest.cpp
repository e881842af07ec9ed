/*
 * Drives the common channel page against the loopback sandbox and checks what it shows after good,
 * short, refused, lost, late and malformed replies. A test shows the page through the fixture,
 * changes the sandbox's answer to "top_menu_content", pulls the table's header or footer, lets the
 * loop run and then reads the page's list, page number, banners and footer. The sandbox keeps its
 * request log for the whole test, so pagesAsked() gives the exact order of pages requested. A
 * changed answer must be in place before the pull that is meant to meet it.
 */
#include "kernel/models/GameModel.h"
#include "gamedetail/BTGameDetailVC.h"
#include "home/HomeCommonCell.h"
#include "home/modules/HomeCommonBannerCell.h"
#include "platform/ui/Button.h"
#include "platform/ui/CardCarousel.h"
#include "platform/ui/CollectionView.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/RefreshFooter.h"
#include "platform/ui/RefreshHeader.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TableView.h"
#include "sandbox/HandlerRegistry.h"
#include "sandbox/Reply.h"
#include "tests/home/common/HomeCommonFixture.h"
#include "tests/support/LogCapture.h"
#include "tests/support/RealFlow.h"
#include "tests/support/RealWait.h"
#include "tests/support/Toasts.h"
#include "tests/support/TurnUntil.h"
#include "tests/support/ReplyKind.h"

#include <algorithm>
#include <string>
#include <vector>

namespace HomeCommonTests {

using HomeCommonPage = HomeCommonFixture;

// The boundary is the page size of 12. A full page may have a successor, so load-more is offered;
// 11 games or none prove the list is finished, so the Discover button takes its place. The two
// footers exclude each other.
TEST_F(HomeCommonPage, AFullFirstPageOffersMoreAndAShortOneEndsInTheDiscoverButton)
{
    struct Case {
        int games;
        bool loadMore;
    };
    for (const Case& test : { Case { 12, true }, Case { 11, false }, Case { 0, false } }) {
        SCOPED_TRACE(test.games);
        // Each case gets an extend id of its own: 12 games go under 52, 11 under 51 and none under
        // 40. The rows must be in the database before showPage(), which already asks for the first
        // page.
        listGames(40 + test.games, test.games);
        showPage(40 + test.games, 21);
        EXPECT_EQ(page->gameAry.size(), static_cast<size_t>(test.games));
        EXPECT_EQ(page->gameTable->numberOfRowsInSection(0), test.games);
        EXPECT_EQ(loadMoreShown(), test.loadMore);
        EXPECT_EQ(footerShown(), !test.loadMore);
        EXPECT_EQ(page->gameTable->tableHeaderView(), page->headView) << "the header comes with the first page";
        if (!test.loadMore) {
            EXPECT_EQ(TestSupport::Driver::textOf(*page->genreButton).utf8(), "更多游戏，前往“发现”查看吧 >>>");
            // The button sits below the last row, so the table is scrolled to its end before the
            // tap.
            page->gameTable->setContentOffset(page->gameTable->maximumContentOffset());
            settle();
            EXPECT_TRUE(driver->tap(page->genreButton));
            settle();
            EXPECT_EQ(tabs->selectedIndex(), 1u) << "the Discover tab";
        }
    }
    // One log covers all three pages built in the loop. Each asked for page 1 once, and scrolling
    // a finished list to its end asked for nothing more.
    EXPECT_EQ(pagesAsked(), std::vector<std::string>({ "1", "1", "1" }));
    TestSupport::expectRealFlow(peer.server);
}

// Before the first reply: no rows, no header, no Discover button.
TEST_F(HomeCommonPage, BeforeTheFirstReplyTheListIsBare)
{
    // The reply is held before the page exists, and showPage() is told not to settle, so the
    // checks run while the first request is still unanswered.
    TestSupport::putReply(peer.server, "top_menu_content", TestSupport::ReplyKind::Held);
    showPage(11, 21, false);
    // The sandbox answers in real time, not on the virtual clock, so this wait has a real
    // duration. Once it returns, the request has arrived and the bare list isn't just a page that
    // has yet to ask.
    ASSERT_TRUE(peer.server.waitForHeld(1, TestSupport::realWaitDuration()));
    Fnd::RunLoop::main().runOnce();
    EXPECT_EQ(page->gameTable->numberOfRowsInSection(0), 0);
    EXPECT_NE(page->gameTable->tableHeaderView(), page->headView);
    EXPECT_FALSE(footerShown());
    peer.server.releaseHeld();
    settle();
    EXPECT_EQ(page->gameTable->numberOfRowsInSection(0), 12);
    EXPECT_EQ(page->gameTable->tableHeaderView(), page->headView);
    EXPECT_TRUE(loadMoreShown());
}

// Extend id 11 lists 15 games: 12 on page 1 and 3 on page 2. The short second page swaps load-more
// for the Discover button, and the pull-down has to undo that swap as well as the longer list.
TEST_F(HomeCommonPage, PagesThroughTheListAndPullDownStartsAgain)
{
    showPage(11, 21);
    ASSERT_EQ(page->gameAry.size(), 12u);
    EXPECT_EQ(page->gameAry.front()->gamename.utf8(), "神域召唤");
    EXPECT_EQ(page->bannerAry.size(), 3u);

    page->gameTable->refreshFooter()->beginRefreshing();
    settle();
    EXPECT_EQ(page->page, 2);
    ASSERT_EQ(page->gameAry.size(), 15u) << "the second page is appended";
    EXPECT_EQ(page->gameAry.back()->gamename.utf8(), "方块消消乐");
    EXPECT_FALSE(loadMoreShown());
    EXPECT_TRUE(footerShown());

    page->gameTable->refreshHeader()->beginRefreshing();
    settle();
    EXPECT_EQ(page->page, 1);
    EXPECT_EQ(page->gameAry.size(), 12u) << "the first page replaces the list";
    EXPECT_TRUE(loadMoreShown());
    EXPECT_FALSE(footerShown());
    EXPECT_EQ(pagesAsked(), std::vector<std::string>({ "1", "2", "1" }));
    // Page 2 and the reload must carry the same channel, slider and page size as the first
    // request; only "page" may differ.
    for (const auto& request : peer.server.requests()) {
        if (request.decoded && request.decoded->action == "top_menu_content") {
            EXPECT_EQ(request.decoded->value("eid"), "11");
            EXPECT_EQ(request.decoded->value("slider_id"), "21");
            EXPECT_EQ(request.decoded->value("pagecount"), "12");
        }
    }
    TestSupport::expectRealFlow(peer.server);
}

// The refusing handler goes in after the first page has loaded, and it stays for both the
// load-more and the pull-down.
TEST_F(HomeCommonPage, ARefusedPageKeepsWhatIsShownAndIsAskedForAgain)
{
    showPage(11, 21);
    ASSERT_EQ(page->gameAry.size(), 12u);
    peer.server.handlers().add("top_menu_content",
        [](Sandbox::HandlerContext&) { return Sandbox::Reply::envelope("error", "服务器繁忙"); });
    page->gameTable->refreshFooter()->beginRefreshing();
    // settle() would move the clock on and the toast could be gone before it is read, so only the
    // transfers are finished here.
    finishTransfers();
    EXPECT_EQ(page->gameAry.size(), 12u);
    EXPECT_EQ(page->bannerAry.size(), 3u);
    EXPECT_TRUE(loadMoreShown());
    auto toasts = TestSupport::toastTexts(*window);
    EXPECT_NE(std::find(toasts.begin(), toasts.end(), "服务器繁忙"), toasts.end());
    EXPECT_EQ(page->page, 1) << "a refused page is not counted";

    page->gameTable->refreshHeader()->beginRefreshing();
    settle();
    // The list is replaced only by a successful reply. Clearing it when the pull-down starts would
    // leave the user with nothing after a refusal.
    EXPECT_EQ(page->gameAry.size(), 12u) << "a refused first page keeps the list";
    EXPECT_EQ(page->gameTable->tableHeaderView(), page->headView);
    TestSupport::expectRealFlow(peer.server);
}

// The failed reply serves one request, so the second pull gets a normal answer. Had the lost page
// been counted, that pull would ask for page 3 and games 13 to 15 would never appear; the log must
// read 1, 2, 2.
TEST_F(HomeCommonPage, APageLostInTransportIsAskedForAgain)
{
    showPage(11, 21);
    ASSERT_EQ(page->gameAry.size(), 12u);
    TestSupport::putReply(peer.server, "top_menu_content", TestSupport::ReplyKind::ServerError);
    page->gameTable->refreshFooter()->beginRefreshing();
    finishTransfers();
    EXPECT_EQ(page->gameAry.size(), 12u);
    EXPECT_EQ(page->page, 1) << "a lost page is not counted";

    page->gameTable->refreshFooter()->beginRefreshing();
    settle();
    EXPECT_EQ(page->page, 2);
    EXPECT_EQ(page->gameAry.size(), 15u);
    EXPECT_EQ(pagesAsked(), std::vector<std::string>({ "1", "2", "2" }));
}

// The carousel turns to its next card every 4 s, on screen or not; the line it writes for each
// centred card is a debug line, kept only with debug lines on.
TEST_F(HomeCommonPage, TheCentredBannerLineIsADebugLine)
{
    // Three cards are needed for the turn to be visible as a changed index.
    showPage(11, 21);
    ASSERT_EQ(page->viewOne->itemCount(), 3);
    for (auto debug : { TestSupport::LogCapture::Debug::off, TestSupport::LogCapture::Debug::on }) {
        const bool kept = debug == TestSupport::LogCapture::Debug::on;
        SCOPED_TRACE(kept ? "debug on" : "debug off");
        // The capture lives for one round of the loop, so the count starts from nothing each time.
        TestSupport::LogCapture log(debug);
        const auto before = page->viewOne->currentIndex();
        // 4.5 s passes one 4 s turn and stops short of the second at 8 s.
        driver->advance(4.5);
        settle();
        ASSERT_NE(page->viewOne->currentIndex(), before) << "the carousel turned";
        EXPECT_EQ(log.count("common page: banner " + std::to_string(page->viewOne->currentIndex()) + " centred"), kept ? 1 : 0);
    }
}

TEST_F(HomeCommonPage, BannersAndRowsOpenWhatTheyShow)
{
    showPage(11, 21);
    auto carousel = page->viewOne;
    EXPECT_EQ(carousel->itemCount(), 3);
    auto cards = driver->viewsOfClass("HomeCommonBannerCell");
    ASSERT_FALSE(cards.empty());
    double width = UI::Screen::main().width();
    // The centred card is the square first banner, in the middle of the screen.
    std::shared_ptr<UI::View> centred;
    // Card frames are relative to the scrolling content, so they are converted before being
    // compared with the middle of the screen. Half a point of slack absorbs rounding.
    for (auto& card : cards) {
        Gfx::Rect frame = card->convertRectTo(card->bounds(), nullptr);
        if (std::abs(frame.midX() - width / 2) < 0.5)
            centred = card;
    }
    ASSERT_TRUE(centred);
    EXPECT_NEAR(centred->frame().width(), width * 320 / 375, 1e-6);
    EXPECT_TRUE(driver->tap(centred));
    settle();
    auto detail = std::dynamic_pointer_cast<BTGameDetailVC>(navigation->topViewController());
    ASSERT_TRUE(detail) << "the banner's game opens, pushed";
    EXPECT_EQ(detail->gameid.utf8(), "106");
    // The banner and the first row both lead to game 106. The first detail page has to leave the
    // stack, or the check after the row tap could be met by the old page.
    navigation->popViewController(false);
    settle();

    // A row opens its game.
    auto rows = page->gameTable->visibleCells();
    ASSERT_FALSE(rows.empty());
    auto row = std::dynamic_pointer_cast<HomeCommonCell>(rows.front());
    ASSERT_TRUE(row);
    EXPECT_TRUE(driver->tap(std::static_pointer_cast<UI::View>(row->gameImg)));
    settle();
    detail = std::dynamic_pointer_cast<BTGameDetailVC>(navigation->topViewController());
    ASSERT_TRUE(detail);
    EXPECT_EQ(detail->gameid.utf8(), "106");
    TestSupport::expectRealFlow(peer.server);
}

// A missing list and an empty string both mean "no news about banners" and keep the three cards;
// only a real empty array clears them. That case comes last because the other two need the banners
// still there.
TEST_F(HomeCommonPage, AnEmptyBannerListEmptiesTheCarouselAndAMissingOneKeepsIt)
{
    showPage(11, 21);
    ASSERT_EQ(page->viewOne->itemCount(), 3);
    struct Case {
        const char* sliders;
        std::int64_t cards;
    };
    for (const Case& test : { Case { "", 3 }, Case { ",\"slider_list\":\"\"", 3 }, Case { ",\"slider_list\":[]", 0 } }) {
        SCOPED_TRACE(test.sliders);
        // The slider text lands beside "game_data", not inside it. With the last case the body
        // ends in ]},"slider_list":[]}.
        std::string body = std::string("{\"game_data\":{\"list\":[{\"gameid\":\"101\",\"gamename\":\"星河战纪\"}]}") + test.sliders + "}";
        // The handler stays registered after this round of the loop, so it takes its own copy of
        // the body.
        peer.server.handlers().add("top_menu_content", [body](Sandbox::HandlerContext&) { return Sandbox::Reply::ok(body); });
        page->gameTable->refreshHeader()->beginRefreshing();
        settle();
        EXPECT_EQ(page->gameAry.size(), 1u);
        EXPECT_EQ(page->viewOne->itemCount(), test.cards);
        EXPECT_EQ(static_cast<std::int64_t>(page->bannerAry.size()), test.cards);
        // A tap where the card was reaches no banner past the list.
        driver->tapAt({ UI::Screen::main().width() / 2, page->viewOne->convertRectTo(page->viewOne->bounds(), nullptr).midY() });
        settle();
        // Two controllers mean the tap opened a banner's game; one means only the channel page is
        // left. An opened page is popped so that the next round pulls on a visible table.
        EXPECT_EQ(navigation->viewControllers().size(), test.cards ? 2u : 1u);
        if (navigation->viewControllers().size() > 1) {
            navigation->popViewController(false);
            settle();
        }
    }
    TestSupport::expectRealFlow(peer.server);
}

}

namespace HomeCommonTests {

TEST_F(HomeCommonPage, OnePageRequestAtATimeAndAPullDownDropsTheRepliesBeforeIt)
{
    showPage(11, 21);
    ASSERT_EQ(page->gameAry.size(), 12u);
    // Twelve games a page, named after their page.
    peer.server.handlers().add("top_menu_content", [](Sandbox::HandlerContext& context) {
        // The asked page goes into each game name, so the list itself tells which reply filled it.
        std::string name = "第" + context.request.value("page") + "页";
        std::string list;
        for (int i = 0; i < 12; ++i)
            list += std::string(i ? "," : "") + "{\"gameid\":\"" + std::to_string(101 + i) + "\",\"gamename\":\"" + name + "\"}";
        return Sandbox::Reply::ok("{\"game_data\":{\"list\":[" + list + "]}}");
    });
    // Only the next request, page 2, is held. The pull-down's request after it is answered at
    // once, which puts the replies out of order.
    TestSupport::putReply(peer.server, "top_menu_content", TestSupport::ReplyKind::Held);
    page->gameTable->refreshFooter()->beginRefreshing();
    Fnd::RunLoop::main().runOnce();
    Fnd::RunLoop::main().runOnce();
    // A second load-more while page 2 is on its way asks for nothing.
    page->gameTable->refreshFooter()->beginRefreshing();
    Fnd::RunLoop::main().runOnce();
    Fnd::RunLoop::main().runOnce();
    // The number already reads 2 while the request is out; the refused and lost pages above show
    // it back at 1 after a failure.
    EXPECT_EQ(page->page, 2);

    // A pull-down now; the held page 2 is let go only after the new first page is shown.
    page->gameTable->refreshHeader()->beginRefreshing();
    ASSERT_TRUE(TestSupport::waitUntil([&] { return page->gameAry.front()->gamename.utf8() == "第1页"; },
        "the new first page while page 2 is held"));
    ASSERT_EQ(page->gameAry.front()->gamename.utf8(), "第1页");
    // Releasing earlier would let page 2 arrive in its normal place and prove nothing about late
    // replies.
    peer.server.releaseHeld();
    finishTransfers();
    // The second load-more left no trace in the log. Had the late page been appended, there would
    // be 24 games and the last would be named after page 2.
    EXPECT_EQ(pagesAsked(), std::vector<std::string>({ "1", "2", "1" }));
    EXPECT_EQ(page->page, 1);
    EXPECT_EQ(page->gameAry.size(), 12u) << "the late page 2 is dropped";
    EXPECT_EQ(page->gameAry.back()->gamename.utf8(), "第1页");
    TestSupport::expectRealFlow(peer.server);
}

}

namespace HomeCommonTests {

TEST_F(HomeCommonPage, AnOkReplyWithoutAListEndsTheListWithTheDiscoverButton)
{
    showPage(11, 21);
    ASSERT_EQ(page->gameAry.size(), 12u);
    // Four shapes without a usable list: the data is a string, "game_data" is a string, "list" is
    // an object, or the data is an array. Each counts as zero games, which is below 12 and so ends
    // the list, unlike a refused reply, which keeps it.
    for (const char* data : { "\"\"", "{\"game_data\":\"\"}", "{\"game_data\":{\"list\":{}}}", "[]" }) {
        SCOPED_TRACE(data);
        std::string body = data;
        peer.server.handlers().add("top_menu_content", [body](Sandbox::HandlerContext&) { return Sandbox::Reply::ok(body); });
        page->gameTable->refreshHeader()->beginRefreshing();
        settle();
        EXPECT_TRUE(page->gameAry.empty());
        EXPECT_EQ(page->gameTable->numberOfRowsInSection(0), 0);
        EXPECT_FALSE(loadMoreShown());
        EXPECT_TRUE(footerShown());
        EXPECT_EQ(page->viewOne->itemCount(), 3) << "no banner list keeps the banners";
    }
    TestSupport::expectRealFlow(peer.server);
}

}
